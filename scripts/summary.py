#!/usr/bin/env python3
"""Counts test cases over both trees: each GoogleTest program by the cases in
its XML report, every other CTest test as one case. Prints one line,
'N passed, N failed'."""
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

passed = failed = 0
for tree in sys.argv[1:]:
    tree = Path(tree)
    junit = tree / "ctest.xml"
    if not junit.exists():
        continue
    for case in ET.parse(junit).getroot().iter("testcase"):
        name = case.get("name")
        ok = case.get("status") not in ("fail", "failed") and case.find("failure") is None
        report = tree / "results" / f"{name}.xml"
        if report.exists():
            try:
                root = ET.parse(report).getroot()
                total = int(root.get("tests", 0))
                bad = int(root.get("failures", 0)) + int(root.get("errors", 0))
                passed += total - bad
                failed += bad
                if not ok and bad == 0:
                    failed += 1  # the program failed outside any test case
                continue
            except ET.ParseError:
                pass
        if ok:
            passed += 1
        else:
            failed += 1
print(f"{passed} passed, {failed} failed")
