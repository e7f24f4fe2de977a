// The Startup shortcut through the shell link object (IShellLinkA, IPersistFile).
#include "desktop/shortcut_win32.h"

#include <objbase.h>
#include <shlguid.h>

#include "desktop/launch_rules.h"

const ShortcutCalls shortcutCallsDefaults = {SHGetSpecialFolderLocation, SHGetPathFromIDListA};
ShortcutCalls shortcutCalls = shortcutCallsDefaults;

namespace {

// Saves the link under `linkPath`; true when the file was written.
bool saveLink(IShellLinkA* link, const char* linkPath) {
    IPersistFile* file = nullptr;
    if (FAILED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) return false;
    WCHAR widePath[ShellPathSize];
    // A path that does not convert whole into the buffer names no file to save to.
    const bool converted = MultiByteToWideChar(CP_ACP, 0, linkPath, -1, widePath, ShellPathSize) > 0;
    const bool saved = converted && SUCCEEDED(file->Save(widePath, TRUE));
    file->Release();
    return saved;
}

// The Startup folder's path, empty when the shell does not know it.
void startupFolder(char path[ShellPathSize]) {
    path[0] = '\0';
    LPITEMIDLIST list = nullptr;
    if (FAILED(shortcutCalls.getSpecialFolderLocation(nullptr, CSIDL_STARTUP, &list)) || !list) return;
    if (!shortcutCalls.getPathFromIDList(list, path)) path[0] = '\0';
    path[ShellPathSize - 1] = '\0';
    IMalloc* allocator = nullptr;
    if (SUCCEEDED(SHGetMalloc(&allocator)) && allocator) {
        allocator->Free(list);
        allocator->Release();
    }
}

}  // namespace

bool createShellLink(const char* target, const char* linkPath, const char* arguments, const char* workingDir,
                     const char* iconPath, int iconIndex, int showCommand) {
    // COM may already run on this thread in another mode; only a start made
    // here is ended here.
    const bool started = SUCCEEDED(CoInitialize(nullptr));
    IShellLinkA* link = nullptr;
    bool saved = false;
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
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
    char module[ShellPathSize];
    const DWORD moduleResult = GetModuleFileNameA(nullptr, module, sizeof module);
    char folder[ShellPathSize];
    startupFolder(folder);
    StartupShortcutPaths paths;
    if (!startupShortcutPaths(module, moduleResult, folder, paths)) return false;
    return createShellLink(paths.exePath, paths.linkPath, "", paths.workingDir, paths.exePath, 0, SW_SHOW);
}
