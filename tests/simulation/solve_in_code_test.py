#!/usr/bin/env python3
"""The program of docs/development.md that solves two columns in code.

  solve_in_code_test.py PROGRAM SOURCE DEVELOPMENT_MD EXAMPLES_DIR EXPECTED_DIR

The guide shows the program's source as it stands; the source includes only
the solve layer, the equilibrium and the case (and the standard library);
the program solves the ethanol-water and four-component examples (Wilson)
to the stage temperatures of their stored Trayex.csv, within 1e-9 relative.
"""

import csv
import re
import subprocess
import sys


def fail(message):
    print(message)
    sys.exit(1)


def main():
    program, source, guide, examples, expected = sys.argv[1:6]
    text = open(source, encoding="utf-8").read()
    if "```cpp\n" + text + "```" not in open(guide, encoding="utf-8").read():
        fail(f"{guide} does not show {source} as it stands")
    if len(text.splitlines()) > 20:
        fail(f"{source} has more than 20 lines")
    for header in re.findall(r'#include\s+"([^"]+)"', text):
        if header.split("/")[0] not in ("simulation", "equilibrium", "case"):
            fail(f"{source} includes {header}")
    run = subprocess.run([program, f"{examples}/ethanol-water", f"{examples}/four-component"],
                         capture_output=True, text=True, timeout=60)
    if run.returncode != 0:
        fail(f"the program ended with status {run.returncode}: {run.stderr}")
    printed = [line.split(",") for line in run.stdout.splitlines()]
    stored = []
    for folder in ("ethanol_water_wilson_mass", "four_component_wilson_molar"):
        with open(f"{expected}/{folder}/Trayex.csv", newline="", encoding="utf-8") as table:
            stored += [(row["stage"], row["t_C"]) for row in csv.DictReader(table)]
    if len(printed) != len(stored):
        fail(f"{len(printed)} stages printed, {len(stored)} stored")
    for (stage, t), (stored_stage, stored_t) in zip(printed, stored):
        if stage != stored_stage or abs(float(t) - float(stored_t)) > 1e-9 * abs(float(stored_t)):
            fail(f"stage {stage}: {t} degC against {stored_t} stored")
    print(f"{len(printed)} stages as stored")


main()
