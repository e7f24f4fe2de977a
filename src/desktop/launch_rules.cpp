// Building the Startup shortcut's paths and the system programs' command lines.
#include "desktop/launch_rules.h"

#include "common/wide_path.h"

namespace {

struct ProgramLine {
    const wchar_t* file;
    const wchar_t* arguments;  // with its leading space, or empty
};
const ProgramLine ProgramLines[] = {
    {L"rundll32.exe", L" shell32.dll,Control_RunDLL timedate.cpl"},  // DateTimeSettings
    {L"notepad.exe", L""},                                           // Notepad
};

// A folder or path the platform wrote whole into its buffer.
bool wholeResult(uint32_t result, uint32_t capacity) { return result > 0 && result < capacity; }

}  // namespace

bool systemProgramCommand(SystemProgram program, const wchar_t* systemFolder, uint32_t folderResult,
                          uint32_t folderCapacity, wchar_t out[LaunchCommandSize]) {
    out[0] = L'\0';
    if (!systemFolder || !wholeResult(folderResult, folderCapacity) || folderResult >= ShellPathSize) return false;
    const ProgramLine& line = ProgramLines[static_cast<int>(program)];
    const WidePiece pieces[] = {widePiece(L"\""), {systemFolder, wideLength(systemFolder, folderResult)},
                                widePiece(L"\\"), widePiece(line.file), widePiece(L"\""),
                                widePiece(line.arguments)};
    return wideJoin(out, LaunchCommandSize, pieces, sizeof pieces / sizeof pieces[0]);
}

bool startupShortcutPaths(const wchar_t* modulePath, uint32_t moduleResult, const wchar_t* startupFolder,
                          StartupShortcutPaths& out) {
    out.exePath[0] = out.linkPath[0] = out.workingDir[0] = L'\0';
    if (!modulePath || !wholeResult(moduleResult, ShellPathSize) || !startupFolder || !startupFolder[0])
        return false;
    const WidePiece exe[] = {{modulePath, wideLength(modulePath, moduleResult)}};
    const WidePiece link[] = {widePiece(startupFolder), widePiece(L"\\Mirvane.lnk")};
    if (!wideJoin(out.exePath, ShellPathSize, exe, 1) || !wideJoin(out.linkPath, ShellPathSize, link, 2)) {
        out.exePath[0] = out.linkPath[0] = L'\0';
        return false;
    }
    // Drive and folder lie side by side at the start of the path: "%s%s" of the two.
    const WidePiece folder[] = {{out.exePath, wideFolderEnd(out.exePath, exe[0].length)}};
    wideJoin(out.workingDir, ShellPathSize, folder, 1);
    return true;
}
