#!/usr/bin/env python3
"""The soak run's folder: two test sounds, a settings file that chimes every
5 minutes, and an alarm file with 42 alarms on consecutive minutes from two
minutes after the start, every day, each with its sound and a message.
   prepare.py FOLDER START_EPOCH"""
import struct
import sys
import time
import wave
from pathlib import Path

ALARM_MS, CHIME_MS = 300, 900


def write_wave(path: Path, ms: int) -> None:
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(1)
        w.setframerate(8000)
        w.writeframes(bytes(0xC0 if (i // 10) % 2 else 0x40 for i in range(8 * ms)))


def windows_path(path: Path) -> str:
    return "Z:" + str(path).replace("/", "\\")


def main() -> None:
    folder, start = Path(sys.argv[1]), int(sys.argv[2])
    write_wave(folder / "alarm.wav", ALARM_MS)
    write_wave(folder / "chime.wav", CHIME_MS)
    ini = ["[GENERAL]", "SIGNAL=5", "SIGNALFILE=" + windows_path(folder / "chime.wav"), "TASKTRAY=1",
           "TRANSPARENT=3", "GDIP=1", "ALPHA=160", "X=100", "Y=100"]
    (folder / "mirvane.ini").write_bytes(("\r\n".join(ini) + "\r\n").encode("ascii"))
    records = b""
    sound = windows_path(folder / "alarm.wav").encode("ascii")
    for row in range(42):
        at = time.localtime(start + 60 * (2 + row))
        message = f"soak alarm {row + 1}".encode("ascii")
        records += struct.pack("<iHHH", 1, 7, at.tm_hour, at.tm_min)
        records += sound.ljust(260, b"\0") + message.ljust(64, b"\0")
    assert len(records) == 14028
    (folder / "alarm.dat").write_bytes(records)


if __name__ == "__main__":
    main()
