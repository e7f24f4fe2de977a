// The failed-save message: what was not saved, where the path goes, and the
// advice that fits the cause; the question at 終了 when changes cannot be
// written; the notice of the files' move.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/save_failure.h"

namespace {

// The message as a message box shows it, with a stand-in for each file's path.
std::string joined(const PathMessage& m) {
    std::string text;
    // Pieces and paths alternate, beginning and ending with a piece, so a message with 2 paths has
    // 3 pieces: piece, path, piece, path, piece.
    for (int i = 0; i <= m.paths; ++i) {
        // A piece that fills its array up to the terminator counts as cut, since it can't be told
        // from one that was shortened to fit; the longest accepted is two bytes below the array
        // size.
        EXPECT_LT(std::strlen(m.pieces[i]), static_cast<size_t>(PathMessagePieceSize) - 1) << "a piece was cut";
        text += m.pieces[i];
        if (i < m.paths) text += m.pathOf[i] == SavedFile::Settings ? "<ini>" : "<dat>";
    }
    return text;
}

// Each cause's advice, and none of the others'.
const char* const Advices[] = {"他のプログラムを閉じて", "空きを作って", "「読み取り専用」のチェックを外して",
                               "書き込みのできるフォルダ", "上書きもしません"};

TEST(SaveFailure, NamesTheFileAndAdvisesByTheCause) {
    struct Case {
        SavedFile file;
        SaveFailure failure;
        const char* what;
        const char* path;
        const char* advice;
    } cases[] = {
        {SavedFile::Settings, {SaveCause::Held, 0}, "設定を保存できませんでした。", "<ini>", Advices[0]},
        {SavedFile::Alarms, {SaveCause::Held, 0}, "アラームの設定を保存できませんでした。", "<dat>", Advices[0]},
        {SavedFile::Alarms, {SaveCause::DiskFull, 0}, "アラームの設定を保存できませんでした。", "<dat>", Advices[1]},
        {SavedFile::Settings, {SaveCause::ReadOnlyFile, 0}, "設定を保存できませんでした。", "<ini>", Advices[2]},
        {SavedFile::Alarms, {SaveCause::FolderNotWritable, 0}, "アラームの設定を保存できませんでした。", "<dat>",
         Advices[3]},
        {SavedFile::Settings, {SaveCause::Unknown, 0}, "設定を保存できませんでした。", "<ini>", Advices[3]},
        {SavedFile::Settings, {SaveCause::TooLarge, 5000000000ull}, "設定を保存できませんでした。", "<ini>",
         Advices[4]},
    };
    for (const Case& c : cases) {
        PathMessage m;
        std::memset(&m, 'x', sizeof m);
        saveFailureMessage(c.file, c.failure, m);
        ASSERT_EQ(m.paths, 1);
        const std::string t = joined(m);
        EXPECT_EQ(t.find(std::string(c.what) + "\n\n" + c.path + "\n\n"), 0u) << "the whole path on a line of its own: " << t;
        for (const char* advice : Advices)
            EXPECT_EQ(t.find(advice) != std::string::npos, advice == c.advice) << advice << " in " << t;
        EXPECT_EQ(t.find("5000000000 バイト") != std::string::npos, c.failure.cause == SaveCause::TooLarge) << t;
        EXPECT_EQ(t.substr(t.size() - std::strlen("保存されます。")), "保存されます。") << t;
    }
}

TEST(ExitQuestion, NamesEachFileWhoseChangesWouldBeLost) {
    struct Case {
        bool settings, alarms;
        const char* expected;
    } cases[] = {
        {true, false, "設定を保存できませんでした。\n\n<ini>\n\n変更した内容を保存せずに終了しますか？\n"},
        {false, true, "アラームの設定を保存できませんでした。\n\n<dat>\n\n変更した内容を保存せずに終了しますか？\n"},
        {true, true,
         "設定を保存できませんでした。\n\n<ini>\n\nアラームの設定を保存できませんでした。\n\n<dat>\n\n"
         "変更した内容を保存せずに終了しますか？\n"},
    };
    for (const Case& c : cases) {
        PathMessage m;
        exitQuestionMessage(c.settings, c.alarms, m);
        // One path for each file with unsaved changes: alarms alone give 1, both give 2.
        EXPECT_EQ(m.paths, (c.settings ? 1 : 0) + (c.alarms ? 1 : 0));
        const std::string t = joined(m);
        // Each expected text is only the beginning, up to the question; of what follows, just the
        // mention of the No button is checked.
        EXPECT_EQ(t.find(c.expected), 0u) << t;
        EXPECT_NE(t.find("「いいえ」"), std::string::npos) << t;
    }
}

// Both files by their new paths, each on a line of its own, none of the
// failed save's texts.
TEST(MovedFiles, NamesBothFilesAtTheirNewPlace) {
    PathMessage m;
    std::memset(&m, 'x', sizeof m);
    movedFilesMessage(m);
    ASSERT_EQ(m.paths, 2);
    const std::string t = joined(m);
    EXPECT_NE(t.find("次のフォルダに移し、これからはそこに保存します。\n\n<ini>\n<dat>\n\n"), std::string::npos) << t;
    EXPECT_EQ(t.find("保存できませんでした"), std::string::npos) << t;
    for (const char* advice : Advices) EXPECT_EQ(t.find(advice), std::string::npos) << advice << " in " << t;
}

}  // namespace
