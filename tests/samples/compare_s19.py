#!/usr/bin/env python3
"""Compares two S-record files by memory image (address -> byte of the S1 records) and by
the S9 address; the S0 header is not compared. Every record's checksum is checked.
   compare_s19.py <ours> <expected>
image() is also the peer checks' reader of S-records."""
import sys


def image(path):
    mem, entry = {}, None
    with open(path) as f:
        for n, line in enumerate(f, 1):
            line = line.strip()
            if not line:
                continue
            data = bytes.fromhex(line[2:])
            if data[0] != len(data) - 1 or (sum(data) & 0xFF) != 0xFF:
                sys.exit(f"{path}:{n}: bad record {line}")
            kind = line[:2]
            if kind == "S1":
                addr = data[1] << 8 | data[2]
                for i, b in enumerate(data[3:-1]):
                    a = (addr + i) & 0xFFFF
                    if a in mem:
                        sys.exit(f"{path}:{n}: address {a:04X} written twice")
                    mem[a] = b
            elif kind == "S9":
                entry = data[1] << 8 | data[2]
            elif kind != "S0":
                sys.exit(f"{path}:{n}: unexpected record {kind}")
    return mem, entry


def main():
    ours, want = image(sys.argv[1]), image(sys.argv[2])
    bad = 0
    for a in sorted(set(ours[0]) | set(want[0])):
        o, w = ours[0].get(a), want[0].get(a)
        if o != w:
            if bad < 20:
                fmt = lambda v: "--" if v is None else f"{v:02X}"
                print(f"{a:04X}: ours {fmt(o)} expected {fmt(w)}")
            bad += 1
    if bad:
        print(f"{bad} bytes differ")
    if ours[1] != want[1]:
        print(f"S9 address: ours {ours[1]} expected {want[1]}")
        bad += 1
    sys.exit(1 if bad else 0)


if __name__ == "__main__":
    main()
