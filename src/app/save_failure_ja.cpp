// The failed-save message, compiled to code page 932 bytes.
#include "app/save_failure.h"

#include <cstdio>

#include "common/cp932.h"

namespace {

const char SettingsNotSaved[] = "設定を保存できませんでした。";
const char AlarmsNotSaved[] = "アラームの設定を保存できませんでした。";
const char CloseTheOtherProgram[] =
    "このファイルを開いている他のプログラムを閉じてから、もう一度お試しください。";
const char UseAWritableFolder[] =
    "Mirvane.exe を、あなたが書き込みのできるフォルダ（たとえば「ドキュメント」の中に作った Mirvane フォルダ）に置いてから起動してください。";
const char KeptMeanwhile[] = "変更した内容は時計が動いている間保たれ、書き込めるようになった時点で保存されます。";

}  // namespace

void formatSaveFailure(char* out, size_t outSize, SavedFile file, const char* path, bool heldByAnotherProgram) {
    if (outSize == 0) return;
    char shownPath[300];
    copyWholeChars(shownPath, sizeof shownPath, path ? path : "", 260);
    std::snprintf(out, outSize, "%s\n\n%s\n\n%s\n\n%s", file == SavedFile::Settings ? SettingsNotSaved : AlarmsNotSaved,
                  shownPath, heldByAnotherProgram ? CloseTheOtherProgram : UseAWritableFolder, KeptMeanwhile);
}
