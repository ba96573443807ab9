#!/usr/bin/env python3
"""Reads the results files of every shipped answer file, run in English and
in Russian, as a script would: Trayex.csv and Trayex.summary.csv with the
defaults of csv.DictReader and, where pandas is installed, of
pandas.read_csv. Each must give one column per name of its header line, one
row per stage (per quantity), numbers where numbers are written, and the
same names in both languages.

    read_results.py RECTIFY EXAMPLES_DIR     exit 1 and a line per fault
"""

import csv
import math
import pathlib
import shutil
import subprocess
import sys
import tempfile

try:
    import pandas
except ImportError:
    pandas = None

FAULTS = []


def fault(where, what):
    FAULTS.append(f"{where}: {what}")


def run(rectify, answers, language, folder):
    """Runs the answer file in the language; a -load file after its -save file."""
    for path in [answers.with_name(answers.stem[:-5] + "-save.answers")] if answers.stem.endswith("-load") else []:
        run_one(rectify, path, language, folder)
    return run_one(rectify, answers, language, folder)


def run_one(rectify, answers, language, folder):
    text = answers.read_bytes()
    args_file = answers.with_suffix(".args")
    args = args_file.read_text().split() if args_file.exists() else []
    return subprocess.run([rectify, *args], input=language + text[1:], cwd=folder, capture_output=True).returncode


def read_with_csv(path):
    with open(path, newline="", encoding="utf-8") as f:
        reader = csv.DictReader(f)
        return reader.fieldnames, list(reader)


def is_number(text):
    try:
        float(text)
        return True
    except ValueError:
        return False


def check_table(where, names, rows):
    if names[:3] != ["stage", "role", "t_C"]:
        fault(where, f"the header starts {names[:3]}")
    for k, row in enumerate(rows):
        if row["stage"] != str(k) or None in row:
            fault(where, f"row {k} is not stage {k} with one field per column")
        for name in names[2:]:
            if not is_number(row[name]):
                fault(where, f"{name} of stage {k} is {row[name]!r}")
    if not all(name.isascii() and name.replace("_", "").isalnum() for name in names):
        fault(where, f"names that are not ASCII identifiers: {names}")


def check_summary(where, names, rows):
    if names != ["quantity", "value", "unit"] or not rows or rows[0]["quantity"] != "format":
        fault(where, f"the header is {names}, the first quantity {rows[0]['quantity'] if rows else None}")
    trays = [r["value"] for r in rows if r["quantity"] == "trays"]
    if len(trays) != 1 or not trays[0].isdigit():
        fault(where, f"trays {trays}")


def check_with_pandas(where, table, summary, rows, quantities):
    frame = pandas.read_csv(table)
    if len(frame) != rows or not all(frame.dtypes[name].kind in "if" for name in frame.columns[2:]):
        fault(where, f"pandas reads {len(frame)} rows of types {dict(frame.dtypes)}")
    numbers = pandas.read_csv(summary)
    if list(numbers.columns) != ["quantity", "value", "unit"] or len(numbers) != quantities:
        fault(where, f"pandas reads the summary as {list(numbers.columns)}, {len(numbers)} rows")
    load = numbers.set_index("quantity").loc["dephlegmator_heat_removed_kW", "value"]
    if not float(load) > 0 or not math.isfinite(float(load)):
        fault(where, f"the heat removed is {load}")


def main():
    rectify, examples = sys.argv[1], pathlib.Path(sys.argv[2])
    answer_files = sorted(examples.glob("*/*.answers"))
    for answers in answer_files:
        names = {}
        for language in (b"1", b"2"):
            where = f"{answers.relative_to(examples)} in {'English' if language == b'1' else 'Russian'}"
            with tempfile.TemporaryDirectory() as folder:
                for data in answers.parent.glob("*.dat"):
                    shutil.copy(data, folder)
                status = run(rectify, answers, language, folder)
                table, summary = pathlib.Path(folder, "Trayex.csv"), pathlib.Path(folder, "Trayex.summary.csv")
                if status != 0 or not table.exists() or not summary.exists():
                    fault(where, f"status {status}, the files {table.exists()}, {summary.exists()}")
                    continue
                table_names, table_rows = read_with_csv(table)
                summary_names, summary_rows = read_with_csv(summary)
                check_table(where, table_names, table_rows)
                check_summary(where, summary_names, summary_rows)
                if pandas is not None:
                    check_with_pandas(where, table, summary, len(table_rows), len(summary_rows))
                names[language] = (table_names, [r["quantity"] for r in summary_rows])
        if len(names) == 2 and names[b"1"] != names[b"2"]:
            fault(str(answers.relative_to(examples)), "the names differ between the languages")
    for line in FAULTS:
        print(line)
    print(f"{len(answer_files)} answer files read in two languages with csv"
          f"{' and pandas ' + pandas.__version__ if pandas is not None else ' (pandas is not installed)'}: "
          f"{len(FAULTS)} faults")
    return 1 if FAULTS or not answer_files else 0


if __name__ == "__main__":
    sys.exit(main())
