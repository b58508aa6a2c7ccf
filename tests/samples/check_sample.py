#!/usr/bin/env python3
"""Assembles a real program of the shared samples and compares its bytes with the ones its
author meant: the memory image (address -> byte) of the S1 records and the S9 address.
The run must end with status 0 and no diagnostic. Skipped (77) when the folder is absent.

    check_sample.py TILK SAMPLE_FOLDER MAIN_FILE [OPTION...]
"""

import os
import shutil
import subprocess
import sys
import tempfile


def image(path):
    mem, entry = {}, None
    with open(path) as f:
        for line in f:
            line = line.strip()
            if line.startswith("S1"):
                count = int(line[2:4], 16)
                addr = int(line[4:8], 16)
                data = bytes.fromhex(line[8:8 + 2 * (count - 3)])
                for i, b in enumerate(data):
                    mem[addr + i] = b
            elif line.startswith("S9"):
                entry = int(line[4:8], 16)
    return mem, entry


def main():
    tilk, folder, main_file = os.path.abspath(sys.argv[1]), sys.argv[2], sys.argv[3]
    options = sys.argv[4:]
    if not os.path.isdir(folder):
        print(f"skipped: {folder} is absent")
        return 77
    with tempfile.TemporaryDirectory() as work:
        shutil.copytree(folder, work, dirs_exist_ok=True)
        run = subprocess.run([tilk, main_file, "-oout.s19", "-Lout.lst"] + options, cwd=work,
                             capture_output=True, text=True)
        problems = []
        if run.returncode != 0:
            problems.append(f"status {run.returncode}")
        if run.stderr:
            problems.append("standard error:\n" + run.stderr)
        listing = open(os.path.join(work, "out.lst")).read()
        reports = [l for l in listing.split("\n") if l.startswith("## ")]
        if reports:
            problems.append("listing reports:\n" + "\n".join(reports))
        got, got_entry = image(os.path.join(work, "out.s19"))
        want, want_entry = image(os.path.join(work, "expected.s19"))
        if got != want:
            diff = sorted(a for a in set(got) | set(want) if got.get(a) != want.get(a))
            shown = ", ".join(f"${a:04X}: {got.get(a)} for {want.get(a)}" for a in diff[:8])
            problems.append(f"{len(diff)} addresses differ: {shown}")
        if got_entry != want_entry:
            problems.append(f"S9 address {got_entry} for {want_entry}")
    if problems:
        print("\n".join(problems))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
