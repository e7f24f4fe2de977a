#!/usr/bin/env python3
"""Writes the seeds of the dialog-template fuzz target: every dialog template
of the program's resource scripts as windres builds it, once as it stands
(DLGTEMPLATE) and once built as a DIALOGEX (DLGTEMPLATEEX), each seed one
byte of font choice (0) followed by the template's bytes.
  dialog_seeds.py WINDRES OUT_FOLDER SCRIPT.rc...
"""
import re
import struct
import subprocess
import sys
import tempfile
from pathlib import Path

RT_DIALOG = 5


def name_or_ordinal(data, at):
    """(value, next offset): an ordinal as an int, a name as a str."""
    if struct.unpack_from("<H", data, at)[0] == 0xFFFF:
        return struct.unpack_from("<H", data, at + 2)[0], at + 4
    end = at
    while struct.unpack_from("<H", data, end)[0] != 0:
        end += 2
    return data[at:end].decode("utf-16-le"), end + 2


def resources(data):
    """(type, name, bytes) of each entry of a 32-bit .res file."""
    at = 0
    while at + 8 <= len(data):
        size, header = struct.unpack_from("<II", data, at)
        kind, after = name_or_ordinal(data, at + 8)
        name, _ = name_or_ordinal(data, after)
        yield kind, name, data[at + header:at + header + size]
        at = (at + header + size + 3) & ~3


def templates(windres, script, includes, workdir):
    out = Path(workdir) / (script.stem + ".res")
    subprocess.run([windres, *[f"-I{d}" for d in includes], "-O", "res", "-i", str(script), "-o", str(out)],
                   check=True)
    for kind, name, body in resources(out.read_bytes()):
        if kind == RT_DIALOG and body:
            yield name, body


def main():
    windres, folder, scripts = sys.argv[1], Path(sys.argv[2]), [Path(s).resolve() for s in sys.argv[3:]]
    folder.mkdir(parents=True, exist_ok=True)
    written = 0
    with tempfile.TemporaryDirectory() as work:
        for script in scripts:
            root = script.parent.parent
            includes = [script.parent, root, root / "src"]
            extended = Path(work) / (script.stem + "-ex.rc")
            extended.write_text(re.sub(r"\bDIALOG\b", "DIALOGEX", script.read_text(encoding="utf-8")),
                                encoding="utf-8")
            for source in (script, extended):
                for name, body in templates(windres, source, includes, work):
                    form = "ex" if body[:4] == b"\x01\x00\xff\xff" else "plain"
                    (folder / f"{script.stem}-{name}-{form}").write_bytes(b"\x00" + body)
                    written += 1
    print(f"{folder}: {written} templates")


if __name__ == "__main__":
    main()
