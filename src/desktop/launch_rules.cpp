// Building the Startup shortcut's paths and the system programs' command lines.
#include "desktop/launch_rules.h"

#include <cstdio>

#include "common/cp932.h"

namespace {

struct ProgramLine {
    const char* file;
    const char* arguments;  // with its leading space, or empty
};
const ProgramLine ProgramLines[] = {
    {"rundll32.exe", " shell32.dll,Control_RunDLL timedate.cpl"},  // DateTimeSettings
    {"notepad.exe", ""},                                           // Notepad
};

// A folder or path the platform wrote whole into its buffer.
bool wholeResult(uint32_t result, uint32_t capacity) { return result > 0 && result < capacity; }

bool formatWhole(char* out, size_t outSize, int written) {
    if (written < 0 || static_cast<size_t>(written) >= outSize) {
        out[0] = '\0';
        return false;
    }
    return true;
}

}  // namespace

bool systemProgramCommand(SystemProgram program, const char* systemFolder, uint32_t folderResult,
                          uint32_t folderCapacity, char out[LaunchCommandSize]) {
    out[0] = '\0';
    if (!systemFolder || !wholeResult(folderResult, folderCapacity) || folderResult >= ShellPathSize) return false;
    const ProgramLine& line = ProgramLines[static_cast<int>(program)];
    return formatWhole(out, LaunchCommandSize,
                       std::snprintf(out, LaunchCommandSize, "\"%.*s\\%s\"%s", static_cast<int>(folderResult),
                                     systemFolder, line.file, line.arguments));
}

bool startupShortcutPaths(const char* modulePath, uint32_t moduleResult, const char* startupFolder,
                          StartupShortcutPaths& out) {
    out.exePath[0] = out.linkPath[0] = out.workingDir[0] = '\0';
    if (!modulePath || !wholeResult(moduleResult, ShellPathSize) || !startupFolder || !startupFolder[0])
        return false;
    copyRange(out.exePath, sizeof out.exePath, modulePath, 0, moduleResult);
    // Drive and folder lie side by side at the start of the path: "%s%s" of the two.
    const PathSplit split = splitPath(out.exePath, sizeof out.exePath);
    copyRange(out.workingDir, sizeof out.workingDir, out.exePath, 0, split.dirEnd);
    if (!formatWhole(out.linkPath, sizeof out.linkPath,
                     std::snprintf(out.linkPath, sizeof out.linkPath, "%s\\Mirvane.lnk", startupFolder))) {
        out.exePath[0] = out.workingDir[0] = '\0';
        return false;
    }
    return true;
}
