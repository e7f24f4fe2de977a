// The Startup shortcut through the shell link object (IShellLinkW, IPersistFile).
#include "desktop/shortcut_win32.h"

#include <objbase.h>
#include <shlguid.h>

#include "desktop/launch_rules.h"

const ShortcutCalls shortcutCallsDefaults = {SHGetSpecialFolderLocation, SHGetPathFromIDListW};
ShortcutCalls shortcutCalls = shortcutCallsDefaults;

namespace {

// Saves the link under `linkPath`; true when the file was written.
bool saveLink(IShellLinkW* link, const wchar_t* linkPath) {
    IPersistFile* file = nullptr;
    if (FAILED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) return false;
    const bool saved = SUCCEEDED(file->Save(linkPath, TRUE));
    file->Release();
    return saved;
}

// The Startup folder's path, empty when the shell does not know it.
void startupFolder(wchar_t path[ShellPathSize]) {
    path[0] = L'\0';
    LPITEMIDLIST list = nullptr;
    if (FAILED(shortcutCalls.getSpecialFolderLocation(nullptr, CSIDL_STARTUP, &list)) || !list) return;
    if (!shortcutCalls.getPathFromIDList(list, path)) path[0] = L'\0';
    path[ShellPathSize - 1] = L'\0';
    IMalloc* allocator = nullptr;
    if (SUCCEEDED(SHGetMalloc(&allocator)) && allocator) {
        allocator->Free(list);
        allocator->Release();
    }
}

}  // namespace

bool createShellLink(const wchar_t* target, const wchar_t* linkPath, const wchar_t* arguments,
                     const wchar_t* workingDir, const wchar_t* iconPath, int iconIndex, int showCommand) {
    // COM may already run on this thread in another mode; only a start made
    // here is ended here.
    const bool started = SUCCEEDED(CoInitialize(nullptr));
    IShellLinkW* link = nullptr;
    bool saved = false;
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                   reinterpret_cast<void**>(&link)))) {
        link->SetPath(target);
        link->SetArguments(arguments);
        link->SetWorkingDirectory(workingDir);
        link->SetIconLocation(iconPath, iconIndex);
        link->SetShowCmd(showCommand);
        saved = saveLink(link, linkPath);
        link->Release();
    }
    if (started) CoUninitialize();
    return saved;
}

bool createStartupShortcut() {
    wchar_t module[ShellPathSize];
    const DWORD moduleResult = GetModuleFileNameW(nullptr, module, ShellPathSize);
    wchar_t folder[ShellPathSize];
    startupFolder(folder);
    StartupShortcutPaths paths;
    if (!startupShortcutPaths(module, moduleResult, folder, paths)) return false;
    return createShellLink(paths.exePath, paths.linkPath, L"", paths.workingDir, paths.exePath, 0, SW_SHOW);
}
