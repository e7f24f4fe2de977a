// The application manifest inside the built Mirvane.exe, read back from its
// resources and compared element by element with what the program declares.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e/e2e_support.h"
#include "res/version.h"

namespace {

// The manifest resource (1 of type 24) of the exe at `path`; empty when it has none.
std::string manifestOf(const std::wstring& path) {
    // Each failure on the way leaves a null that the next step tests, so an exe that cannot be
    // opened and one without the resource both give the empty string.
    std::string text;
    // Mapped as data only: no code of the exe runs and its imports are not resolved.
    HMODULE exe = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!exe) return text;
    HRSRC found = FindResourceW(exe, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    HGLOBAL loaded = found ? LoadResource(exe, found) : nullptr;
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    // The length comes from the resource's size, as resource data carries no terminating zero. The
    // copy must come before FreeLibrary, which unmaps the bytes.
    if (bytes) text.assign(static_cast<const char*>(bytes), SizeofResource(exe, found));
    FreeLibrary(exe);
    return text;
}

// Each element of an XML text, in document order, as one line: its path from
// the root, its attributes sorted by name, and its text when it has one, as
//   assembly/dependency/dependentAssembly/assemblyIdentity language="*" name="..."
// Comments and the declaration are left out. Enough XML for a manifest: no
// entities, no CDATA.
std::vector<std::string> elementsOf(const std::string& xml) {
    std::vector<std::string> lines;
    std::vector<std::string> path;
    std::vector<size_t> lineOfOpen;
    size_t i = 0;
    // At the top of each round `i` is at or before the next unread tag, so the search passes over
    // text between tags. Broken markup ends the loop, and the lines gathered so far are returned.
    while ((i = xml.find('<', i)) != std::string::npos) {
        if (xml.compare(i, 4, "<!--") == 0) {
            // Going on from the comment's end keeps tags written inside it from being read as
            // elements.
            i = xml.find("-->", i);
            if (i == std::string::npos) break;
            continue;
        }
        const size_t end = xml.find('>', i);
        if (end == std::string::npos) break;
        std::string tag = xml.substr(i + 1, end - i - 1);
        i = end + 1;
        if (tag.empty() || tag[0] == '?') continue;
        // A closing tag only drops the innermost open name; the two names are not compared.
        if (tag[0] == '/') {
            if (path.empty()) break;
            path.pop_back();
            lineOfOpen.pop_back();
            continue;
        }
        const bool empty = tag.back() == '/';
        // Without the slash removed, `<security/>` would give the name "security/".
        if (empty) tag.pop_back();
        // A tag without attributes has no blank, so the search gives npos; the tag's size then
        // makes the whole tag the name and leaves the attribute loop nothing to find.
        const size_t nameEnd = std::min(tag.find_first_of(" \t\r\n"), tag.size());
        std::string name = tag.substr(0, nameEnd);
        std::vector<std::string> attributes;
        size_t a = nameEnd;
        while ((a = tag.find_first_not_of(" \t\r\n", a)) != std::string::npos) {
            const size_t eq = tag.find('=', a);
            if (eq == std::string::npos || eq + 1 >= tag.size()) break;
            const char quote = tag[eq + 1];
            // The value runs to the same kind of quote that opened it, so it may hold blanks: `a
            // b="c d" e="f"` gives `b="c d"` and `e="f"`, quotes kept.
            const size_t close = tag.find(quote, eq + 2);
            if (close == std::string::npos) break;
            attributes.push_back(tag.substr(a, close + 1 - a));
            a = close + 1;
        }
        // Sorting makes the result independent of the order in which the manifest writes its
        // attributes.
        std::sort(attributes.begin(), attributes.end());
        std::string line;
        // `path` holds only the ancestors here, as the element itself is pushed after its line is
        // built.
        for (const std::string& p : path) line += p + "/";
        line += name;
        for (const std::string& attribute : attributes) line += " " + attribute;
        lines.push_back(line);
        // A self-closed element has no closing tag to pop it, so it must not go onto `path`.
        if (empty) continue;
        path.push_back(name);
        lineOfOpen.push_back(lines.size() - 1);
        // Text directly inside the element, up to its first child or its end.
        const size_t next = xml.find('<', i);
        // `i` stays put, so the loop finds the same '<' again as its next tag.
        std::string text = xml.substr(i, next == std::string::npos ? std::string::npos : next - i);
        // Indentation before a child is all blanks and adds nothing; "\n true/pm " becomes "
        // [true/pm]".
        const size_t first = text.find_first_not_of(" \t\r\n");
        if (first != std::string::npos)
            lines.back() += " [" + text.substr(first, text.find_last_not_of(" \t\r\n") + 1 - first) + "]";
    }
    return lines;
}

#define STRINGIFY_(x) #x
// The extra level expands the version macros first; # alone would quote their names.
#define STRINGIFY(x) STRINGIFY_(x)
const char VersionAttribute[] = "version=\"" STRINGIFY(MIRVANE_VERSION_MAJOR) "." STRINGIFY(
    MIRVANE_VERSION_MINOR) "." STRINGIFY(MIRVANE_VERSION_PATCH) ".0\"";

TEST(Manifest, TheExeDeclaresItselfElementByElement) {
    const std::string text = manifestOf(e2e::wideExePath());
    ASSERT_FALSE(text.empty()) << "no manifest resource in " << e2e::exePath();
    // Checked on the raw text, since elementsOf skips the declaration; even a blank before it
    // fails.
    EXPECT_EQ(text.compare(0, 5, "<?xml"), 0);

    const std::string compatibility = "assembly/compatibility/application/supportedOS Id=";
    const std::string settings = "assembly/application/windowsSettings/";
    // Entries follow document order, with the attributes in each sorted as elementsOf sorts them.
    const std::vector<std::string> expected = {
        "assembly manifestVersion=\"1.0\" xmlns=\"urn:schemas-microsoft-com:asm.v1\"",
        std::string("assembly/assemblyIdentity name=\"Mirvane\" processorArchitecture=\"x86\" type=\"win32\" ") +
            VersionAttribute,
        "assembly/trustInfo xmlns=\"urn:schemas-microsoft-com:asm.v3\"",
        "assembly/trustInfo/security",
        "assembly/trustInfo/security/requestedPrivileges",
        "assembly/trustInfo/security/requestedPrivileges/requestedExecutionLevel level=\"asInvoker\" "
        "uiAccess=\"false\"",
        "assembly/compatibility xmlns=\"urn:schemas-microsoft-com:compatibility.v1\"",
        "assembly/compatibility/application",
        compatibility + "\"{e2011457-1546-43c5-a5fe-008deee3d3f0}\"",  // Vista
        compatibility + "\"{35138b9a-5d96-4fbd-8e2d-a2440225f93a}\"",  // 7
        compatibility + "\"{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}\"",  // 8
        compatibility + "\"{1f676c76-80e1-4239-95bb-83d0f6d0da78}\"",  // 8.1
        compatibility + "\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"",  // 10 and 11
        "assembly/dependency",
        "assembly/dependency/dependentAssembly",
        "assembly/dependency/dependentAssembly/assemblyIdentity language=\"*\" "
        "name=\"Microsoft.Windows.Common-Controls\" processorArchitecture=\"x86\" "
        "publicKeyToken=\"6595b64144ccf1df\" type=\"win32\" version=\"6.0.0.0\"",
        "assembly/application xmlns=\"urn:schemas-microsoft-com:asm.v3\"",
        "assembly/application/windowsSettings",
        settings + "dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\" [true/pm]",
        settings + "dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\" "
                   "[PerMonitorV2, PerMonitor]",
    };
    const std::vector<std::string> actual = elementsOf(text);
    // Running to the longer list reports both missing and surplus elements; one inserted early
    // also shifts those after it.
    for (size_t i = 0; i < std::max(expected.size(), actual.size()); ++i)
        EXPECT_EQ(i < actual.size() ? actual[i] : "<missing>", i < expected.size() ? expected[i] : "<none>")
            << "element " << i;
}

}  // namespace
