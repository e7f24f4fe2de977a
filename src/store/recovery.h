// The recovery text: what a close that could not ask the user leaves of the
// changes a file still refused, so that the next start takes them up. One
// text for each file; it names the full path of the file it belongs to and
// each changed field, the settings by their key names, the alarms by row and
// field, and ends with a line of its own, so that a text cut short is seen.
//
//   MIRVANE RECOVERY SETTINGS        (or ALARMS)
//   FILE=C:\Clock\mirvane.ini        the path in UTF-16 units, see below
//   SIZE=3                           a number in decimal, as the INI file has it
//   EZAMSG=お茶                       a text in code page 932
//   ROW5.MESSAGE=...                 (alarms: ROW1..ROW42, ENABLED WEEKDAY
//   END                               HOUR MINUTE SOUNDFILE MESSAGE)
//
// Lines end in CRLF. The path keeps every unit it has: a printable ASCII
// character stands for itself, any other unit is "%uXXXX" (a folder "José"
// is "Jos%u00E9"), so a name code page 932 cannot hold survives. A text
// keeps its bytes up to its terminator: whole code page 932 characters stand
// for themselves, and a control byte, '%', DEL and a byte that is no whole
// character are "%XX". A text that breaks any rule is refused whole.
#pragma once
#include <cstddef>
#include <cstdint>

#include "store/kept_changes.h"

// Units of a path, its terminator included, as the clock's own paths hold.
enum : size_t { RecoveryPathRoom = 260 };

// Bytes enough for the longest text: every row field of the 42 alarms
// changed, each text at its full length in escapes, and the longest path.
enum : size_t { RecoveryTextRoom = 64 * 1024 };

// The file a recovery text belongs to, as it names it.
struct RecoveryOwner {
    char16_t path[RecoveryPathRoom];
    size_t length;  // units, without a terminator
};

// The text for `kept`, the changes of the file at path[0, length), into
// out[0, outSize); its size, or 0 when it does not fit or the path is empty
// or too long (a cut path names another file).
size_t writeSettingsRecovery(const char16_t* path, size_t length, const SettingsChanges& kept, char* out,
                             size_t outSize);
size_t writeAlarmsRecovery(const char16_t* path, size_t length, const AlarmChanges& kept, char* out,
                           size_t outSize);

// Reads a text written as above into `owner` and `kept` (whose fields not
// named mean nothing). False for any text that is not whole and well
// formed: cut short, another file kind, a key named twice or unknown, a row
// outside 1..42, a number that does not fit its field, a text longer than
// its field holds, a bad escape, a stray byte after the end.
bool readSettingsRecovery(const char* text, size_t size, RecoveryOwner& owner, SettingsChanges& kept);
bool readAlarmsRecovery(const char* text, size_t size, RecoveryOwner& owner, AlarmChanges& kept);

// The recovery file's name for the file at folded[0, length), its path with
// every letter in one case (Windows paths name the same file in any case):
// "recovery-" and 16 hex digits of a hash of the path, then ".txt", so that
// the clocks of two folders keep theirs apart. Terminated.
enum : size_t { RecoveryNameRoom = 9 + 16 + 4 + 1 };
void recoveryFileName(const char16_t* folded, size_t length, char16_t (&out)[RecoveryNameRoom]);
