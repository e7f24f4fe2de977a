// The failed-save message: what was not saved, the whole path, and the advice
// that fits the cause; the question at 終了 when changes cannot be written.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/save_failure.h"

namespace {

TEST(SaveFailure, NamesTheFileAndAdvisesByTheCause) {
    struct Case {
        SavedFile file;
        bool held;
        const char* what;
        const char* advice;
    } cases[] = {
        {SavedFile::Settings, true, "設定を保存できませんでした。", "他のプログラムを閉じて"},
        {SavedFile::Settings, false, "設定を保存できませんでした。", "書き込みのできるフォルダ"},
        {SavedFile::Alarms, true, "アラームの設定を保存できませんでした。", "他のプログラムを閉じて"},
        {SavedFile::Alarms, false, "アラームの設定を保存できませんでした。", "書き込みのできるフォルダ"},
    };
    const char path[] = "C:\\Program Files\\Mirvane\\mirvane.ini";
    for (const Case& c : cases) {
        char text[SaveFailureTextSize];
        formatSaveFailure(text, sizeof text, c.file, path, c.held);
        const std::string t = text;
        EXPECT_EQ(t.find(c.what), 0u) << t;
        EXPECT_NE(t.find(std::string("\n\n") + path + "\n\n"), std::string::npos) << "the whole path on a line of its own";
        EXPECT_NE(t.find(c.advice), std::string::npos) << t;
        EXPECT_EQ(t.find(c.held ? "書き込みのできるフォルダ" : "他のプログラムを閉じて"), std::string::npos) << t;
    }
}

TEST(SaveFailure, TheLongestPathFitsAndAShortRoomStaysTerminated) {
    // 259 bytes of double-byte characters and one more: the path field's
    // limit, with no terminator inside it.
    char path[261];
    for (int i = 0; i < 260; i += 2) {
        path[i] = '\x95';
        path[i + 1] = '\x5C';
    }
    path[260] = '\0';
    char text[SaveFailureTextSize];
    formatSaveFailure(text, sizeof text, SavedFile::Alarms, path, false);
    const std::string t = text;
    EXPECT_NE(t.find("\x95\x5C\n\n"), std::string::npos) << "cut after a whole character";
    EXPECT_NE(t.find("保存されます。"), std::string::npos) << "the last sentence still fits";

    char tiny[8];
    std::memset(tiny, 'x', sizeof tiny);
    formatSaveFailure(tiny, sizeof tiny, SavedFile::Settings, path, true);
    EXPECT_EQ(std::strlen(tiny), sizeof tiny - 1);
}

TEST(ExitQuestion, NamesEachFileWhoseChangesWouldBeLost) {
    const char ini[] = "C:\\Mirvane\\mirvane.ini", dat[] = "C:\\Mirvane\\alarm.dat";
    struct Case {
        const char* settingsPath;
        const char* alarmsPath;
    } cases[] = {{ini, nullptr}, {nullptr, dat}, {ini, dat}};
    for (const Case& c : cases) {
        char text[ExitQuestionTextSize];
        formatExitQuestion(text, sizeof text, c.settingsPath, c.alarmsPath);
        const std::string t = text;
        SCOPED_TRACE(t);
        const size_t settingsAt = t.find("設定を保存できませんでした。\n\n" + std::string(ini) + "\n\n");
        const size_t alarmsAt = t.find("アラームの設定を保存できませんでした。\n\n" + std::string(dat) + "\n\n");
        EXPECT_EQ(settingsAt == 0, c.settingsPath != nullptr);
        EXPECT_EQ(alarmsAt != std::string::npos, c.alarmsPath != nullptr);
        if (c.settingsPath && c.alarmsPath) EXPECT_LT(settingsAt, alarmsAt);
        EXPECT_NE(t.find("保存せずに終了しますか？"), std::string::npos);
        EXPECT_NE(t.find("「いいえ」"), std::string::npos);
    }
    // Both files at the longest path still leave the question whole.
    char path[261];
    std::memset(path, 'a', 259);
    path[259] = '\0';
    char text[ExitQuestionTextSize];
    formatExitQuestion(text, sizeof text, path, path);
    EXPECT_NE(std::string(text).find("保存します。"), std::string::npos);
}

}  // namespace
