// The sample texts the pictures show, compiled to code page 932 bytes.
#include "sample_texts.h"

const char SampleChimeFile[] = "C:\\Sounds\\時報.wav";
const char SampleQuickFile[] = "C:\\Sounds\\ベル.wav";
const char SampleQuickMessage[] = "お茶の時間です";

const SampleAlarm SampleAlarms[SampleAlarmCount] = {
    {1, 1, 7, 30, "C:\\サウンド\\目覚まし.wav", "おはようございます。ゴミ出しの日です"},
    {1, 7, 12, 0, "C:\\サウンド\\チャイム.mid", "お昼休み"},
    {0, 5, 18, 45, "", "定時です"},
};
