// The sample texts the pictures show, compiled to code page 932 bytes.
#include "sample_texts.h"

const char SampleChimeFile[] = "C:\\Sounds\\時報.wav";
const char SampleQuickFile[] = "C:\\Sounds\\ベル.wav";
const char SampleQuickMessage[] = "お茶の時間です";
