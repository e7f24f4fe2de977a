// The failed-save message, the question at 終了 and the notice of the files'
// move, compiled to code page 932 bytes.
#include "app/save_failure.h"

#include <cstdio>
#include <cstring>

namespace {

const char SettingsNotSaved[] = "設定を保存できませんでした。";
const char AlarmsNotSaved[] = "アラームの設定を保存できませんでした。";
const char CloseTheOtherProgram[] =
    "このファイルを開いている他のプログラムを閉じてから、もう一度お試しください。";
const char UseAWritableFolder[] =
    "Mirvane.exe を、あなたが書き込みのできるフォルダ（たとえば「ドキュメント」の中に作った Mirvane フォルダ）に置いてから起動してください。";
const char FreeDiskSpace[] =
    "ディスクの空きが足りません。不要なファイルを削除するなどして空きを作ってから、もう一度お試しください。";
const char ClearReadOnlyMark[] =
    "このファイルは読み取り専用です。ファイルのプロパティで「読み取り専用」のチェックを外してから、もう一度お試しください。";
const char TooLargeToRead[] =
    "このファイルは %llu バイトあり、時計が読める大きさ（4 MB、4194304 バイト）を超えているため、時計はこのファイルを読まず、"
    "上書きもしません。ファイルを小さくするか、別の場所へ移してください。";
const char KeptMeanwhile[] = "変更した内容は時計が動いている間保たれ、書き込めるようになった時点で保存されます。";
const char EndWithoutChanges[] = "変更した内容を保存せずに終了しますか？";
const char NoKeepsRunning[] = "「いいえ」を選ぶと時計は動き続け、書き込めるようになった時点で保存します。";

const char FolderTakesNoFiles[] =
    "Mirvane.exe のあるフォルダにはファイルを書き込めないため、設定ファイルとアラームファイルを次のフォルダに移し、"
    "これからはそこに保存します。";
const char FilesBesideLeft[] =
    "Mirvane.exe と同じフォルダにあるファイルは元のまま残りますが、時計はもう使いません。";

const char* notSaved(SavedFile file) { return file == SavedFile::Settings ? SettingsNotSaved : AlarmsNotSaved; }

// Zeroing sets `paths` to 0, which piece() and namePath() index by, and leaves unwritten pieces as
// empty strings.
void startMessage(PathMessage& out) { std::memset(&out, 0, sizeof out); }

// The path of `file` goes in next, after the text written so far.
void namePath(PathMessage& out, SavedFile file) { out.pathOf[out.paths++] = file; }

char* piece(PathMessage& out) { return out.pieces[out.paths]; }

}  // namespace

void saveFailureMessage(SavedFile file, const SaveFailure& failure, PathMessage& out) {
    // The advice for each cause; one the clock cannot tell is told as a
    // folder the user may not write.
    const struct {
        SaveCause cause;
        const char* advice;
    } advices[] = {
        {SaveCause::Held, CloseTheOtherProgram},          {SaveCause::DiskFull, FreeDiskSpace},
        {SaveCause::ReadOnlyFile, ClearReadOnlyMark},     {SaveCause::FolderNotWritable, UseAWritableFolder},
    };
    const char* advice = UseAWritableFolder;
    for (const auto& a : advices)
        if (a.cause == failure.cause) advice = a.advice;
    char sized[256];  // the advice for a file too large, with its size
    if (failure.cause == SaveCause::TooLarge) {
        std::snprintf(sized, sizeof sized, TooLargeToRead, failure.size);
        advice = sized;
    }
    startMessage(out);
    std::snprintf(piece(out), PathMessagePieceSize, "%s\n\n", notSaved(file));
    namePath(out, file);
    std::snprintf(piece(out), PathMessagePieceSize, "\n\n%s\n\n%s", advice, KeptMeanwhile);
}

void exitQuestionMessage(bool settingsWait, bool alarmsWait, PathMessage& out) {
    startMessage(out);
    // The array's order is the order of naming; its two entries match PathMessagePathLimit, so
    // namePath() stays within `pathOf`.
    const struct {
        bool waits;
        SavedFile file;
    } files[] = {{settingsWait, SavedFile::Settings}, {alarmsWait, SavedFile::Alarms}};
    const char* before = "";  // what ends the line of the path before
    for (const auto& f : files) {
        if (!f.waits) continue;
        std::snprintf(piece(out), PathMessagePieceSize, "%s%s\n\n", before, notSaved(f.file));
        namePath(out, f.file);
        before = "\n\n";
    }
    // With both waiting this is pieces[2]; with neither, pieces[0] holds the question alone,
    // without leading blank lines.
    std::snprintf(piece(out), PathMessagePieceSize, "%s%s\n%s", before, EndWithoutChanges, NoKeepsRunning);
}

void movedFilesMessage(PathMessage& out) {
    startMessage(out);
    std::snprintf(piece(out), PathMessagePieceSize, "%s\n\n", FolderTakesNoFiles);
    namePath(out, SavedFile::Settings);
    std::snprintf(piece(out), PathMessagePieceSize, "\n");
    namePath(out, SavedFile::Alarms);
    std::snprintf(piece(out), PathMessagePieceSize, "\n\n%s", FilesBesideLeft);
}
