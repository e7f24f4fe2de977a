#!/usr/bin/env python3
"""Prints the soak run's figures from what the run collected.
   report.py FOLDER START_EPOCH MINUTES CLOCK_TICKS_PER_SECOND"""
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parent))
from prepare import ALARM_MS, CHIME_MS  # noqa: E402

BYTES_PER_MS = 8  # the test sounds' 8 kHz, 8-bit mono reach the capture as they are


def main() -> None:
    folder, start, minutes, ticks = Path(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
    samples = [tuple(int(x) for x in line.split()) for line in (folder / "samples.log").read_text().splitlines()]
    watch = {}
    for line in (folder / "watch.log").read_text().splitlines():
        f = line.split()
        if f and f[0] == "sample":
            watch[int(f[1]) // 60] = dict(zip(f[2::2], (int(x) for x in f[3::2])))

    def show(s):
        w = watch.get(s[0] // 60, {})
        return (f"minute {s[0] // 60:3d}: memory {s[1] / 1024:.1f} MB, windows {w.get('windows', '?')}, "
                f"popups open {w.get('popups', '?')}, GDI objects {w.get('gdi', '?')}, USER objects {w.get('user', '?')}")

    print(f"samples: {len(samples)} over {minutes} minutes")
    print("first " + show(samples[0]))
    print("last  " + show(samples[-1]))
    later = [s for s in samples if s[0] >= 300]
    if len(later) >= 2:
        hours = (later[-1][0] - later[0][0]) / 3600
        print(f"memory growth after the first 5 minutes: {(later[-1][1] - later[0][1]) / 1024:+.2f} MB "
              f"({(later[-1][1] - later[0][1]) / 1024 / hours:+.2f} MB per hour); "
              f"highest {max(s[1] for s in later) / 1024:.1f} MB, lowest {min(s[1] for s in later) / 1024:.1f} MB")
    if watch:
        last = watch[max(watch)]
        print(f"windows at the end: {last.get('windows')}; popups closed by the watcher: {last.get('closed')}")
        if all(w.get("gdi", 0) == 0 and w.get("user", 0) == 0 for w in watch.values()):
            print("GDI and USER object counts: not reported (GetGuiResources answers 0 under Wine)")
    print(f"clock CPU over the run: {(samples[-1][2] - samples[0][2]) / ticks:.2f} s")

    # Bursts of sound in the capture: growth that pauses less than a second is one sound.
    bursts = []
    for line in (folder / "capture.log").read_text().splitlines():
        t, size = line.split()
        t, size = float(t), int(size)
        if bursts and t - bursts[-1][1] < 1.0:
            bursts[-1][1], bursts[-1][3] = t, size
        else:
            bursts.append([t, t, (bursts[-1][3] if bursts else 0), size])

    def minute_of(epoch):
        return int(epoch // 60)

    first_minute = minute_of(start) + 1
    last_minute = minute_of(start + minutes * 60) - 1
    alarm_minutes = {minute_of(start) + 2 + row for row in range(42)}
    due = {}
    for m in range(first_minute, last_minute + 1):
        if m in alarm_minutes:
            due[m] = "alarm"
        elif time.localtime(m * 60).tm_min % 5 == 0:
            due[m] = "chime"
    heard = {}
    for b in bursts:
        length = b[3] - b[2]
        kind = "alarm" if abs(length - ALARM_MS * BYTES_PER_MS) <= ALARM_MS * BYTES_PER_MS // 5 else (
            "chime" if abs(length - CHIME_MS * BYTES_PER_MS) <= CHIME_MS * BYTES_PER_MS // 5 else f"other({length} bytes)")
        heard.setdefault(minute_of(b[0]), []).append(kind)
    for kind in ("alarm", "chime"):
        wanted = [m for m, k in due.items() if k == kind]
        once = [m for m in wanted if heard.get(m, []) == [kind]]
        print(f"{kind}s due {len(wanted)}, heard exactly once {len(once)}")
    stray = {}
    for m in sorted(set(due) | set(heard)):
        if first_minute <= m <= last_minute and heard.get(m, []) != ([due[m]] if m in due else []):
            stray[m] = heard.get(m, [])
    print(f"minutes with a missing, doubled or unexpected sound: {len(stray)}"
          + ("" if not stray else " " + ", ".join(f"{time.strftime('%H:%M', time.localtime(m * 60))}={k}"
                                                   for m, k in sorted(stray.items()))))


if __name__ == "__main__":
    main()
