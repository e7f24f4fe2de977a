// Test helper: a shell link file read back as the shell sees it, and where
// the clock's Startup link lies. For the in-process shortcut tests and the
// end-to-end tests of the real exe.
#pragma once
#include <windows.h>
#include <objbase.h>
#include <shlguid.h>
#include <shlobj.h>

#include <string>

namespace testsupport {

struct LinkOnDisk {
    bool loaded = false;
    std::wstring target, arguments, workingDir, iconPath;  // target: "" when the link has none
    int iconIndex = -1;
    int showCommand = -1;
};

inline LinkOnDisk readLink(const std::wstring& file) {
    LinkOnDisk r;
    const bool started = SUCCEEDED(CoInitialize(nullptr));
    IShellLinkW* link = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                   reinterpret_cast<void**>(&link)))) {
        IPersistFile* persist = nullptr;
        if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&persist)))) {
            r.loaded = SUCCEEDED(persist->Load(file.c_str(), STGM_READ));
            persist->Release();
        }
        wchar_t text[MAX_PATH];
        text[0] = L'\0';
        // The target as the shell resolves it, from the link's item list:
        // Wine's GetPath answers with the path it stored in the system's code
        // page, where a character that code page lacks is gone.
        LPITEMIDLIST items = nullptr;
        if (SUCCEEDED(link->GetIDList(&items)) && items) {
            if (SHGetPathFromIDListW(items, text)) r.target = text;
            CoTaskMemFree(items);
        }
        text[0] = L'\0';
        link->GetArguments(text, MAX_PATH);
        r.arguments = text;
        text[0] = L'\0';
        link->GetWorkingDirectory(text, MAX_PATH);
        r.workingDir = text;
        text[0] = L'\0';
        link->GetIconLocation(text, MAX_PATH, &r.iconIndex);
        r.iconPath = text;
        link->Release();
    }
    if (started) CoUninitialize();
    // Wine's link object answers GetShowCmd with 1 after a Load whatever the
    // file holds, so the show command is read from the file's header: the
    // 32-bit field at offset 0x3C of the shell link format.
    HANDLE f = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (f != INVALID_HANDLE_VALUE) {
        unsigned char header[0x4C];
        DWORD got = 0;
        if (ReadFile(f, header, sizeof header, &got, nullptr) && got == sizeof header)
            r.showCommand = header[0x3C] | header[0x3D] << 8 | header[0x3E] << 16 | header[0x3F] << 24;
        CloseHandle(f);
    }
    return r;
}

// The clock's link in the current user's Startup folder.
inline std::wstring startupLink() {
    wchar_t folder[MAX_PATH] = L"";
    SHGetSpecialFolderPathW(nullptr, folder, CSIDL_STARTUP, FALSE);
    return std::wstring(folder) + L"\\Mirvane.lnk";
}

}  // namespace testsupport
