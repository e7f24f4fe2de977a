// The sample texts the pictures show.
#pragma once

extern const char SampleChimeFile[];
extern const char SampleQuickFile[];
extern const char SampleQuickMessage[];
