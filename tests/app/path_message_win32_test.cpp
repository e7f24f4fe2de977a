// The messages that name the clock's files, put together for a message box:
// the Japanese texts in UTF-16 at every system code page, and each path as
// the platform holds it, also where code page 932 has no code for it.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "app/path_message_win32.h"
#include "app/save_failure.h"

namespace {

// The two paths differ only in the file name, which is enough for a swapped pair to fail the
// comparisons below.
const wchar_t Ini[] = L"C:\\Users\\José\\Mirvane José 简体\\mirvane.ini";
const wchar_t Dat[] = L"C:\\Users\\José\\Mirvane José 简体\\alarm.dat";

// The buffer starts full of x, so the zero found at the returned length was written by the
// composer. That length leaves the terminator out, and the cut drops the filler behind it.
std::wstring composed(const PathMessage& m, size_t room = PathMessageRoom) {
    std::wstring out(room, L'x');
    const size_t n = composePathMessage(m, Ini, Dat, &out[0], room);
    EXPECT_EQ(out[n], L'\0');
    return out.substr(0, n);
}

TEST(PathMessage, TheFailedSaveNamesThePathAsItIs) {
    PathMessage m;
    saveFailureMessage(SavedFile::Alarms, SaveFailure{SaveCause::Held, 0}, m);
    EXPECT_EQ(composed(m), std::wstring(L"アラームの設定を保存できませんでした。\n\n") + Dat +
                               L"\n\nこのファイルを開いている他のプログラムを閉じてから、もう一度お試しください。\n\n"
                               L"変更した内容は時計が動いている間保たれ、書き込めるようになった時点で保存されます。");
    saveFailureMessage(SavedFile::Settings, SaveFailure{SaveCause::Unknown, 0}, m);
    const std::wstring t = composed(m);
    // Only the beginning is pinned here: a find result of 0 says that the text starts this way,
    // whatever advice follows.
    EXPECT_EQ(t.find(std::wstring(L"設定を保存できませんでした。\n\n") + Ini + L"\n\nMirvane.exe を、"), 0u);
}

TEST(PathMessage, TheExitQuestionNamesBothFiles) {
    PathMessage m;
    exitQuestionMessage(true, true, m);
    EXPECT_EQ(composed(m), std::wstring(L"設定を保存できませんでした。\n\n") + Ini +
                               L"\n\nアラームの設定を保存できませんでした。\n\n" + Dat +
                               L"\n\n変更した内容を保存せずに終了しますか？\n"
                               L"「いいえ」を選ぶと時計は動き続け、書き込めるようになった時点で保存します。");
}

TEST(PathMessage, TheLongestPathsFitAndAShortRoomStaysTerminated) {
    // 3 units for the drive, 244 for the folder and 12 for the backslash and name make 259; with
    // its terminator such a path fills MAX_PATH.
    const std::wstring longest = L"C:\\" + std::wstring(244, L'简') + L"\\mirvane.ini";  // 259 units
    ASSERT_EQ(longest.size(), 259u);
    PathMessage m;
    exitQuestionMessage(true, true, m);
    std::wstring out(PathMessageRoom, L'x');
    const size_t n = composePathMessage(m, longest.c_str(), longest.c_str(), &out[0], PathMessageRoom);
    out.resize(n);
    EXPECT_NE(out.find(L"\n\n" + longest + L"\n\nアラーム"), std::wstring::npos);
    // The last six units are the end of the question, so nothing was cut although both paths are
    // at their longest.
    EXPECT_EQ(out.substr(out.size() - 6), L"保存します。");
    // A room counts the terminator: 1 leaves an empty text, 20 leaves 19 units, and each cut must
    // be the beginning of the full text.
    for (size_t room : {1u, 2u, 20u, 40u}) {
        const std::wstring cut = composed(m, room);
        EXPECT_EQ(cut.size(), room - 1);
        EXPECT_EQ(cut, composed(m).substr(0, room - 1));
    }
}

}  // namespace
