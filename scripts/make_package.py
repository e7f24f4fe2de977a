#!/usr/bin/env python3
"""Writes the release package Mirvane-<version>.zip: the exe and the Japanese
user guide as a Windows text file (code page 932, CRLF line ends), which reads
correctly in Notepad on a Japanese system. The version is read from the exe's
own version resource.
   make_package.py EXE GUIDE OUTDIR    (prints the zip's path)"""
import struct
import sys
import zipfile
from pathlib import Path


def exe_version(exe: bytes) -> str:
    # VS_FIXEDFILEINFO: the signature, the structure version, then the file
    # version as two 32-bit words (major.minor, patch.build).
    signature = struct.pack("<I", 0xFEEF04BD)
    at = exe.find(signature)
    if at < 0 or exe.find(signature, at + 1) >= 0:
        sys.exit("make_package: no single version resource in the exe")
    ms, ls = struct.unpack_from("<II", exe, at + 8)
    return f"{ms >> 16}.{ms & 0xFFFF}.{ls >> 16}"


def windows_text(guide: str) -> bytes:
    lines = guide.replace("\r\n", "\n").split("\n")
    return "\r\n".join(lines).encode("cp932")


def main() -> None:
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    exe_path, guide_path, out_dir = Path(sys.argv[1]), Path(sys.argv[2]), Path(sys.argv[3])
    exe = exe_path.read_bytes()
    version = exe_version(exe)
    out_dir.mkdir(parents=True, exist_ok=True)
    zip_path = out_dir / f"Mirvane-{version}.zip"
    stamp = zipfile.ZipInfo.from_file(exe_path).date_time
    with zipfile.ZipFile(zip_path, "w", zipfile.ZIP_DEFLATED) as z:
        for name, data in (("Mirvane.exe", exe), ("Readme.txt", windows_text(guide_path.read_text("utf-8")))):
            info = zipfile.ZipInfo(name, stamp)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            z.writestr(info, data)
    print(zip_path)


if __name__ == "__main__":
    main()
