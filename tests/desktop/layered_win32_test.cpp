// Layered-window support: the run-time lookup, the style it gives the clock
// window, and what happens on a platform without the function.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/layered_win32.h"
#include "desktop/layered_probe_win32.h"

namespace {

// Tests layered-window support on real windows, first with the system's own function and then with
// fakes for loading, looking up and freeing the library. The fakes note each call in one shared
// record, whose two switches make the load or the lookup fail. Initialising looks the function up
// and sets the window's style, applying passes the arguments on, and releasing gives the library
// back. The module's state outlives a test, so the fixture releases it both before and after each
// one.
HWND makeWindow() {
    return CreateWindowExA(WS_EX_TOOLWINDOW, "STATIC", "layered test", WS_POPUP, 0, 0, 50, 20,
                           nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
}

LONG exStyle(HWND w) { return GetWindowLongA(w, GWL_EXSTYLE); }

// What the replaced library calls saw.
struct Seen {
    std::vector<std::wstring> loaded;
    std::vector<std::string> looked;
    std::vector<HMODULE> freed;
    // This and canLoad are set by a test to choose what the platform offers; the other fields are
    // filled in by the fakes.
    bool haveFunction = true;
    bool canLoad = true;
    HWND applyWindow = nullptr;
    COLORREF applyKey = 0;
    BYTE applyAlpha = 0;
    DWORD applyFlags = 0;
    int applyCalls = 0;
};
Seen seen;
// A value to recognise, not a loaded module, so it may go only to the fake functions.
const HMODULE fakeLibrary = reinterpret_cast<HMODULE>(0x5a5a0000);

BOOL WINAPI fakeSetLayered(HWND w, COLORREF key, BYTE alpha, DWORD flags) {
    ++seen.applyCalls;
    seen.applyWindow = w;
    seen.applyKey = key;
    seen.applyAlpha = alpha;
    seen.applyFlags = flags;
    return 5;  // passed back as it is
}
HMODULE WINAPI fakeLoad(LPCWSTR name) {
    // Noted before the answer is given, so failed loads count as attempts.
    seen.loaded.push_back(name);
    return seen.canLoad ? fakeLibrary : nullptr;
}
FARPROC WINAPI fakeLookup(HMODULE, LPCSTR name) {
    seen.looked.push_back(name);
    return seen.haveFunction ? reinterpret_cast<FARPROC>(reinterpret_cast<void*>(fakeSetLayered)) : nullptr;
}
BOOL WINAPI fakeFree(HMODULE m) {
    seen.freed.push_back(m);
    return TRUE;
}

class Layered : public ::testing::Test {
protected:
    void SetUp() override {
        layeredRelease();  // whatever an earlier test left loaded
        seen = Seen();
        first = makeWindow();
        second = makeWindow();
        ASSERT_TRUE(first && second);
    }
    void TearDown() override {
        // Must come before the real calls are restored; otherwise the fake library handle would go
        // to the real FreeLibrary.
        layeredRelease();
        layeredCalls = layeredCallsDefaults;
        DestroyWindow(first);
        DestroyWindow(second);
    }
    // Call this before layeredInit, so that the lookup goes through the fakes. The windows and
    // their styles stay real.
    void fakePlatform() { layeredCalls = {fakeLoad, fakeLookup, fakeFree}; }
    HWND first = nullptr, second = nullptr;
};

TEST_F(Layered, RealFunctionMakesTheWindowLayeredAndAppliesAlpha) {
    LONG before = exStyle(first);
    ASSERT_TRUE(layeredInit(first));
    EXPECT_EQ(exStyle(first), before | WS_EX_LAYERED) << "the other style bits are kept";

    EXPECT_TRUE(layeredApply(first, 0, 160, LWA_ALPHA));
    // Read back from the system, so the test does not rely on the return value alone.
    testsupport::LayeredAttributes a = testsupport::readLayeredAttributes(first);
    ASSERT_TRUE(a.read);
    EXPECT_EQ(a.alpha, 160);
    EXPECT_EQ(a.flags, static_cast<DWORD>(LWA_ALPHA));
}

TEST_F(Layered, SecondInitLeavesItsWindowAlone) {
    ASSERT_TRUE(layeredInit(first));
    LONG before = exStyle(second);
    // Init succeeds because the function is already known, but only the call that looks it up
    // changes a window's style. A second window does not become layered this way.
    EXPECT_TRUE(layeredInit(second));
    EXPECT_EQ(exStyle(second), before);
}

TEST_F(Layered, LookupNamesAndArgumentsPassedOnUnchanged) {
    fakePlatform();
    ASSERT_TRUE(layeredInit(first));
    EXPECT_EQ(seen.loaded, std::vector<std::wstring>{L"user32.dll"});
    EXPECT_EQ(seen.looked, std::vector<std::string>{"SetLayeredWindowAttributes"});
    EXPECT_TRUE(seen.freed.empty());

    // Arbitrary values, and a window that init never saw: apply works on the window it is given.
    // The result 5 must come back as 5, not be reduced to TRUE.
    EXPECT_EQ(layeredApply(second, 0x00123456, 77, 3), 5);
    EXPECT_EQ(seen.applyWindow, second);
    EXPECT_EQ(seen.applyKey, 0x00123456u);
    EXPECT_EQ(seen.applyAlpha, 77);
    EXPECT_EQ(seen.applyFlags, 3u);

    // One lookup only.
    EXPECT_TRUE(layeredInit(second));
    EXPECT_EQ(seen.loaded.size(), 1u);

    EXPECT_TRUE(layeredIsAvailable());
    layeredRelease();
    EXPECT_FALSE(layeredIsAvailable());
    EXPECT_EQ(seen.freed, std::vector<HMODULE>{fakeLibrary});
    EXPECT_EQ(layeredApply(first, 0, 200, LWA_ALPHA), 0) << "no call into a released library";
    // Still the one call made before the release.
    EXPECT_EQ(seen.applyCalls, 1);
}

TEST_F(Layered, PlatformWithoutTheFunction) {
    fakePlatform();
    seen.haveFunction = false;
    LONG before = exStyle(first);
    // The library loads but the lookup gives null, so init must free the library, report failure
    // and leave the style alone.
    EXPECT_FALSE(layeredInit(first));
    EXPECT_FALSE(layeredIsAvailable());
    EXPECT_EQ(exStyle(first), before);
    EXPECT_EQ(seen.freed, std::vector<HMODULE>{fakeLibrary}) << "the library is given back";
    EXPECT_EQ(layeredApply(first, 0, 160, LWA_ALPHA), 0);
    EXPECT_EQ(layeredApply(first, 0xFFFFFF, 255, 1), 0);
    EXPECT_EQ(seen.applyCalls, 0);
    // A failed lookup leaves nothing behind: the next one tries again.
    EXPECT_FALSE(layeredInit(first));
    EXPECT_EQ(seen.loaded.size(), 2u);
    layeredRelease();
    // Two failed tries gave two loads and two frees, so the release adds none.
    EXPECT_EQ(seen.freed.size(), 2u) << "nothing more to free";
}

TEST_F(Layered, LibraryThatDoesNotLoad) {
    fakePlatform();
    seen.canLoad = false;
    LONG before = exStyle(first);
    EXPECT_FALSE(layeredInit(first));
    EXPECT_EQ(exStyle(first), before);
    // Without a module there is nothing to look up in and nothing to free.
    EXPECT_TRUE(seen.looked.empty());
    EXPECT_TRUE(seen.freed.empty());
    EXPECT_EQ(layeredApply(first, 0, 160, LWA_ALPHA), 0);
}

}  // namespace
