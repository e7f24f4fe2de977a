// The time an alert's sound repeats, and the file signatures that may loop.
#include "alerts/sound_repeat.h"

#include <cstring>

#include "store/settings.h"

// Works only on the values passed in: minutes become a length, the length and start tick give the
// time left, and tags at fixed offsets decide a file's kind.
uint32_t repeatLengthMs(int32_t repeatMinutes) {
    if (repeatMinutes <= 0) return 0;
    const int32_t minutes = repeatMinutes > RepeatMaxMinutes ? RepeatMaxMinutes : repeatMinutes;
    return static_cast<uint32_t>(minutes) * 60000u;
}

uint32_t repeatLeftMs(const SoundRepeat& repeat, uint32_t timeNow) {
    if (!repeat.active) return 0;
    // Unsigned subtraction holds across the wrap: started at 4294967290, now 10, gives 16.
    const uint32_t since = timeNow - repeat.startedAt;
    return since < repeat.lengthMs ? repeat.lengthMs - since : 0;
}

namespace {

bool bytesAt(const unsigned char* head, size_t size, size_t at, const char* tag) {
    const size_t n = std::strlen(tag);
    // The length test precedes memcmp, so a short head fails without being read past its end.
    return head && size >= at + n && std::memcmp(head + at, tag, n) == 0;
}

}  // namespace

bool soundFileIs(SoundKind kind, const unsigned char* head, size_t size) {
    const bool riff = bytesAt(head, size, 0, "RIFF");
    switch (kind) {
    // Bytes 4 to 7 hold the RIFF chunk's size, which varies, so they are not compared.
    case SoundKind::Wave: return riff && bytesAt(head, size, 8, "WAVE");
    case SoundKind::Midi: return bytesAt(head, size, 0, "MThd") || (riff && bytesAt(head, size, 8, "RMID"));
    case SoundKind::None: return false;
    }
    return false;
}
