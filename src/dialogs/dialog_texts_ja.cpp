// The texts the dialogs share, compiled to code page 932 bytes.
#include "dialogs/dialog_texts.h"

// Defines the shared texts as constant arrays; the header has to stay included, because a const
// array is local to its file in C++ unless an extern declaration comes first.
const char SoundFileDialogTitle[] = "ファイル選択";

const char MessageBoxCaption[] = "Mirvane";

const char MessageFieldName[] = "メッセージ";
const char AlarmFileFieldName[] = "アラームファイル";
const char ChimeFileFieldName[] = "時報ファイル";

// Keep exactly one %s here and in TypedPathRefusalFormat; the Chosen texts take no argument.
const char TypedTextRefusalFormat[] =
    "「%s」に、保存できない文字が含まれています。\n"
    "その文字を消すか、ほかの文字に書き換えてください。";
const char TypedPathRefusalFormat[] =
    "「%s」のファイルの名前は保存できません。名前（フォルダの名前を含む）に、使えない文字が含まれています。\n"
    "ファイルの名前を変えるか、別のフォルダにあるファイルを指定してください。";
const char ChosenPathNotHeldText[] =
    "このファイルの名前は保存できません。名前（フォルダの名前を含む）に、使えない文字が含まれています。\n"
    "ファイルの名前を変えるか、別のフォルダにあるファイルを選んでください。";
const char ChosenPathTooLongText[] =
    "このファイルの名前は保存できません。フォルダの名前を含めた長さが長すぎます。\n"
    "ファイルの名前を短くするか、別のフォルダにあるファイルを選んでください。";
