// The failed-save message and the question at 終了, compiled to code page 932 bytes.
#include "app/save_failure.h"

#include <cstdio>
#include <cstring>

#include "common/cp932.h"

namespace {

const char SettingsNotSaved[] = "設定を保存できませんでした。";
const char AlarmsNotSaved[] = "アラームの設定を保存できませんでした。";
const char CloseTheOtherProgram[] =
    "このファイルを開いている他のプログラムを閉じてから、もう一度お試しください。";
const char UseAWritableFolder[] =
    "Mirvane.exe を、あなたが書き込みのできるフォルダ（たとえば「ドキュメント」の中に作った Mirvane フォルダ）に置いてから起動してください。";
const char KeptMeanwhile[] = "変更した内容は時計が動いている間保たれ、書き込めるようになった時点で保存されます。";
const char EndWithoutChanges[] = "変更した内容を保存せずに終了しますか？";
const char NoKeepsRunning[] = "「いいえ」を選ぶと時計は動き続け、書き込めるようになった時点で保存します。";

// A path on a line of its own, cut at a whole character should it be too long.
void wholePath(char (&out)[300], const char* path) { copyWholeChars(out, sizeof out, path ? path : "", 260); }

}  // namespace

void formatSaveFailure(char* out, size_t outSize, SavedFile file, const char* path, bool heldByAnotherProgram) {
    if (outSize == 0) return;
    char shownPath[300];
    wholePath(shownPath, path);
    std::snprintf(out, outSize, "%s\n\n%s\n\n%s\n\n%s", file == SavedFile::Settings ? SettingsNotSaved : AlarmsNotSaved,
                  shownPath, heldByAnotherProgram ? CloseTheOtherProgram : UseAWritableFolder, KeptMeanwhile);
}

void formatExitQuestion(char* out, size_t outSize, const char* settingsPath, const char* alarmsPath) {
    if (outSize == 0) return;
    out[0] = '\0';
    const struct {
        const char* notSaved;
        const char* path;
    } files[] = {{SettingsNotSaved, settingsPath}, {AlarmsNotSaved, alarmsPath}};
    for (const auto& f : files) {
        if (!f.path) continue;
        char shownPath[300];
        wholePath(shownPath, f.path);
        const size_t used = std::strlen(out);
        std::snprintf(out + used, outSize - used, "%s\n\n%s\n\n", f.notSaved, shownPath);
    }
    const size_t used = std::strlen(out);
    std::snprintf(out + used, outSize - used, "%s\n%s", EndWithoutChanges, NoKeepsRunning);
}
