// The real Mirvane.exe's settings sheet, its page 鳴らし方: the sound set to
// go on until it is answered, confirmed with OK, reaches the settings file
// as one more key after the seventeen, in the file's own encoding; Cancel
// writes nothing.
#include <windows.h>
#include <prsht.h>

#include <gtest/gtest.h>

#include <string>

#include "e2e/e2e_support.h"
#include "res/resource.h"

namespace {

class SoundPage : public e2e::ClockTest {
protected:
    // The sheet opened from the menu, on its third tab; null when it did not open.
    HWND openSoundPage(HWND& sheet) {
        command(IDC_CMD_SETTINGS);
        sheet = waitFor("#32770", "Mirvane 設定");
        if (!sheet) return nullptr;
        SendMessageTimeoutW(sheet, PSM_SETCURSEL, 2, 0, SMTO_NORMAL, 5000, nullptr);
        DWORD_PTR page = 0;
        SendMessageTimeoutW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0, SMTO_NORMAL, 5000, &page);
        return reinterpret_cast<HWND>(page);
    }
    void clickIn(HWND page, int id) {
        SendMessageTimeoutW(GetDlgItem(page, id), BM_CLICK, 0, 0, SMTO_NORMAL, 5000, nullptr);
    }
    void press(HWND sheet, int button) { PostMessageW(sheet, PSM_PRESSBUTTON, button, 0); }
};

// The bytes of an ASCII text in UTF-16 LE, as Notepad's "Unicode" saves it.
std::string utf16le(const std::string& ascii) {
    std::string out;
    for (char c : ascii) out += std::string{c, '\0'};
    return out;
}

TEST_F(SoundPage, TheSoundSetToGoOnIsWrittenAfterTheSeventeenKeys) {
    const std::string dir = e2e::freshFolder("sound_page");
    const std::string file = e2e::iniText({"X=300", "Y=300"});
    ASSERT_TRUE(e2e::writeFile(dir + "mirvane.ini", file));
    ASSERT_TRUE(start(dir));

    // Cancel first: the file stays as it is.
    HWND sheet = nullptr;
    HWND page = openSoundPage(sheet);
    ASSERT_TRUE(page);
    clickIn(page, IDC_SOUND_REPEAT);
    clickIn(page, IDC_SOUND_QUIET_FULL);
    press(sheet, PSBTN_CANCEL);
    EXPECT_TRUE(gone(sheet));
    settle();
    EXPECT_EQ(e2e::readFile(dir + "mirvane.ini"), file);

    page = openSoundPage(sheet);
    ASSERT_TRUE(page);
    const bool greyedBefore = !IsWindowEnabled(GetDlgItem(page, IDC_SOUND_REPEAT_MINUTES));
    clickIn(page, IDC_SOUND_REPEAT);
    EXPECT_TRUE(greyedBefore);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(page, IDC_SOUND_REPEAT_MINUTES)));
    EXPECT_EQ(e2e::textOf(GetDlgItem(page, IDC_SOUND_REPEAT_MINUTES)), "5");
    press(sheet, PSBTN_OK);
    EXPECT_TRUE(gone(sheet));
    settle();
    EXPECT_EQ(e2e::readFile(dir + "mirvane.ini"), file + "REPEAT=5\r\n")
        << "the seventeen keys as they were, the one that left its default after them";
    EXPECT_EQ(closeAndWait(), 0);
}

TEST_F(SoundPage, ItsKeysAreWrittenInTheFilesOwnEncoding) {
    const std::wstring dir = e2e::freshFolder(L"sound_page_unicode");
    const std::string text = e2e::iniText({"X=300", "Y=300"});
    const std::string file = "\xFF\xFE" + utf16le(text);
    ASSERT_TRUE(e2e::writeFile(dir + L"mirvane.ini", file));
    ASSERT_TRUE(start(dir));
    HWND sheet = nullptr;
    HWND page = openSoundPage(sheet);
    ASSERT_TRUE(page);
    clickIn(page, IDC_SOUND_QUIET);
    clickIn(page, IDC_SOUND_QUIET_FULL);
    press(sheet, PSBTN_OK);
    EXPECT_TRUE(gone(sheet));
    settle();
    EXPECT_EQ(e2e::readFile(dir + L"mirvane.ini"), file + utf16le("QUIET=1\r\nQUIETFULL=1\r\n"))
        << "the default hours stay out of the file";
    EXPECT_EQ(closeAndWait(), 0);
}

}  // namespace
