#!/usr/bin/env python3
"""Measures what the IDE dialect and macros cost against tilk's own written lines.

    bench/speed.py [--tilk build-rel/tilk] [--runs 5] [--work /tmp/tilk-speed]
                   [--lines 400000] [--callgrind-lines 100000] [--calls 20000]
                   [--items 1,2,3] [--no-callgrind] [--reference LISTING,NOLIST]

Three figures, each with and without a listing (-L, or `opt nol` / `NOLIST` first):
 1. IDE dialect: gen.py's program of --lines lines (tilk.asm) against its IDE-dialect twin
    (ide.asm, assembled with --syntax=ide); the script checks that both give the same S1
    records. ratio = IDE / default.
 2. Macros: a program of --calls macro calls (mac.asm, with a written line between calls)
    against the same program expanded by hand (hand.asm), same S1 records checked. Per
    expanded line: extra = (macro - hand) / expanded lines; ratio = (written line + extra)
    / written line, where a written line costs hand / its lines.
 3. The default path: callgrind on gen.py's 50,000-line program, so that a later change can
    be checked against these counts (within 1%): --reference takes the two counts of an
    earlier run and prints the change.

Instruction counts come from valgrind --tool=callgrind (the whole process, start-up
included), one run each, on programs of --callgrind-lines lines for item 1 (callgrind runs
some 50 times slower) and of --calls calls for item 2; the counts do not depend on the load
of the machine. wall = elapsed seconds, cpu = user + system seconds of the process, medians
of --runs paired runs (the two programs of a pair run one right after the other), with the
median of the paired ratios. Figures per line are per source line of the whole run, both
passes together. The callgrind output files stay in the work folder, for
callgrind_annotate. A benchmark, not a test: CI does not run it.
"""

import argparse
import os
import random
import statistics
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import run  # noqa: E402  (one_run, children_cpu, load)

# ---------------------------------------------------------------- the macro program

MACROS = {
    # name: (parameters used, body lines); the body is written as in the source
    "setxy": ["        ldx     #\\1", "        ldy     #\\2"],
    "wait": ["        ldx     #\\1", "lp\\@    dbne    x,lp\\@"],
    "add16": ["        ldd     \\1", "        addd    \\2", "        std     \\3"],
    "print": ["        jsr     \\2", "        fcc     \\1", "        fcb     0"],
    "flags": ["        bset    \\1,#\\2", "        bclr    \\1,#\\3",
              "        brclr   \\1,#\\2,*+0"],
    "copy": ["        movb    \\1,\\2", "        movw    \\3,\\4"],
    "delay2": ["        wait    \\1", "        wait    \\2"],  # a call within a call
}
WRITTEN = ["        inx", "        ldaa    VAR%d", "        staa    %d,x", "        nop",
           "        ldd     #$%04X", "        bra     *+2", "        tfr     x,y"]


def macro_args(rng, name, out):
    var = lambda: "VAR%d" % rng.randrange(64)
    num = lambda: "$%X" % rng.randrange(1, 0x4000)
    if name == "setxy":
        return [num(), var()]
    if name == "wait":
        return [str(rng.randrange(1, 200))]
    if name == "add16":
        return [var(), rng.choice(["#" + num(), var(), "[2,x]"]), var()]
    if name == "print":
        return [rng.choice(['"Hi, there"', "'a,b'", '"ready"', '"error 5"']), out]
    if name == "flags":
        return ["DP%d" % rng.randrange(16), "$%02X" % rng.randrange(1, 256),
                "$%02X" % rng.randrange(1, 256)]
    if name == "copy":
        return ["#" + "$%02X" % rng.randrange(256), var(), var(), var()]
    return [str(rng.randrange(1, 50)), str(rng.randrange(1, 50))]


def expand(name, args, counter):
    """The lines an expansion assembles, as the macro writes them (nested calls expanded)."""
    counter[0] += 1
    tag = "_%03d" % counter[0]
    out = []
    for line in MACROS[name]:
        for i, a in enumerate(args, 1):
            line = line.replace("\\%d" % i, a)
        line = line.replace("\\@", tag)
        word = line.split()
        if word[0] in MACROS:
            out += expand(word[0], word[1].split(",") if len(word) > 1 else [], counter)
        else:
            out.append(line)
    return out


def macro_programs(d, calls, seed=12):
    """mac.asm with `calls` calls and hand.asm expanded by hand; returns (hand lines,
    expanded lines)."""
    rng = random.Random(seed)
    head = ["* macro benchmark, %d calls" % calls]
    head += ["DP%d     equ     $%X" % (i, 0x40 + i) for i in range(16)]
    head += ["VAR%d    equ     $%X" % (i, 0x2000 + 2 * i) for i in range(64)]
    defs = []
    for name, body in MACROS.items():
        defs.append("%-8smacro" % name)
        defs += body
        defs.append("        endm")
    mac, hand = list(head) + defs, list(head)
    counter = [0]
    expanded = 0
    for i in range(calls):
        if i % 2000 == 0:  # 16-bit addresses never wrap: origins may overlap
            out = "out%d" % (i // 2000)
            for f in (mac, hand):
                f += ["        org     $1000", "%-8srts" % out]
        name = rng.choice(list(MACROS))
        args = macro_args(rng, name, out)
        lab = "M%d" % i if rng.random() < 0.2 else ""
        lines = expand(name, args, counter)
        expanded += len(lines)
        mac.append("%-8s%-8s%s" % (lab, name, ",".join(args)))
        if lab:  # the label of the call takes the address of the expansion's first byte
            first = lines[0]
            lines[0] = lab + first[len(lab):] if first[:len(lab)].strip() == "" else lab + " " + first
        hand += lines
        w = rng.choice(WRITTEN)
        w = w % rng.randrange(64) if "VAR" in w or ",x" in w else w % rng.randrange(0x10000) \
            if "%" in w else w
        mac.append(w)
        hand.append(w)
    for name, lines in (("mac", mac), ("hand", hand)):
        for suffix, first in (("", []), ("_nol", ["        opt     nol"])):
            with open(os.path.join(d, name + suffix + ".asm"), "w") as f:
                f.write("\n".join(first + lines) + "\n")
    return len(hand), expanded


# ---------------------------------------------------------------- measuring

def gen_program(work, name, lines):
    """gen.py's program of `lines` lines (label on every statement), cached."""
    d, n, _ = run.generate(work, name, lines, ["--label-every", "1"])
    if not os.path.exists(os.path.join(d, "ide.asm")):  # cached by an older gen.py
        os.remove(os.path.join(d, "params"))
        d, n, _ = run.generate(work, name, lines, ["--label-every", "1"])
    return d, n


def gen_macro(work, calls):
    d = os.path.join(work, "mac_%d" % calls)
    os.makedirs(d, exist_ok=True)
    return d, macro_programs(d, calls)


def cmd(tilk, src, listing, ide=False):
    base = src if listing else src + "_nol"
    c = [tilk, base + ".asm", "-o%s.s19" % base]
    if listing:
        c.append("-L%s.lst" % base)
    if ide:
        c.append("--syntax=ide")
    return c


def s1(d, c):
    out = [x for x in c if x.startswith("-o")][0][2:]
    with open(os.path.join(d, out)) as f:
        return [line for line in f if line.startswith("S1")]


def same_object(d, ca, cb):
    for c in (ca, cb):
        p = subprocess.run(c, cwd=d, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        if p.returncode != 0 or p.stderr:  # the programs assemble cleanly
            sys.exit("%s in %s: status %d\n%s" % (" ".join(c), d, p.returncode,
                                                  p.stderr.decode(errors="replace")[:2000]))
    a, b = s1(d, ca), s1(d, cb)
    if a != b or not a:
        sys.exit("%s and %s in %s: the S1 records differ" % (ca[1], cb[1], d))
    return len(a)


def callgrind(d, c, tag):
    out = os.path.join(d, "callgrind.%s" % tag)
    p = subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out] + c,
                       cwd=d, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    if p.returncode != 0:
        sys.exit("callgrind %s: status %d\n%s" % (" ".join(c), p.returncode,
                                                  p.stderr.decode(errors="replace")[-2000:]))
    with open(out) as f:
        for line in f:
            if line.startswith("totals:") or line.startswith("summary:"):
                return int(line.split()[1]), out
    sys.exit("no totals in " + out)


def paired(d, ca, cb, runs):
    """Medians of wall and cpu for a and b, and the medians of the paired ratios b / a."""
    ra, rb = [], []
    for i in range(runs):
        pair = [(ca, ra), (cb, rb)] if i % 2 == 0 else [(cb, rb), (ca, ra)]
        for c, acc in pair:
            acc.append(run.one_run(c, d))
    med = lambda r, k: statistics.median(x[k] for x in r)
    ratio = lambda k: statistics.median(b[k] / a[k] for a, b in zip(ra, rb))
    return (med(ra, 0), med(ra, 1)), (med(rb, 0), med(rb, 1)), (ratio(0), ratio(1))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--tilk", default=os.path.join(HERE, "..", "build-rel", "tilk"))
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--work", default="/tmp/tilk-speed")
    ap.add_argument("--lines", type=int, default=400000, help="size of the IDE comparison")
    ap.add_argument("--callgrind-lines", type=int, default=100000,
                    help="size of the IDE comparison under callgrind")
    ap.add_argument("--calls", type=int, default=20000, help="macro calls")
    ap.add_argument("--items", default="1,2,3", help="which of the three figures, e.g. 2,3")
    ap.add_argument("--no-callgrind", action="store_true")
    ap.add_argument("--reference", metavar="LISTING,NOLIST",
                    help="earlier callgrind counts of the 50,000-line program, to print the change")
    a = ap.parse_args()
    tilk = os.path.abspath(a.tilk)
    os.makedirs(a.work, exist_ok=True)
    grind = not a.no_callgrind
    print("tilk %s; load average before: %s; %d paired runs per figure, medians"
          % (tilk, run.load(), a.runs))
    modes = (("listing", True), ("no listing", False))

    items = set(int(x) for x in a.items.split(","))
    if 1 in items:
        ide_figures(a, tilk, grind, modes)
    if 2 in items:
        macro_figures(a, tilk, grind, modes)
    if 3 in items and grind:
        default_figures(a, tilk, modes)
    print("load average after: %s" % run.load())


def ide_figures(a, tilk, grind, modes):
    d, n = gen_program(a.work, "ide_%d" % a.lines, a.lines)
    print("\n1. IDE dialect: %s, %d lines (tilk.asm against ide.asm --syntax=ide)" % (d, n))
    for mode, lst in modes:
        ca, cb = cmd(tilk, "tilk", lst), cmd(tilk, "ide", lst, ide=True)
        same_object(d, ca, cb)
        (wa, pa), (wb, pb), (rw, rp) = paired(d, ca, cb, a.runs)
        print("   %-10s  default wall %.3f cpu %.3f s  IDE wall %.3f cpu %.3f s  "
              "IDE/default wall x%.2f cpu x%.2f" % (mode, wa, pa, wb, pb, rw, rp))
    if grind:
        gd, gn = gen_program(a.work, "ide_%d" % a.callgrind_lines, a.callgrind_lines)
        print("   callgrind on %s, %d lines:" % (gd, gn))
        for mode, lst in modes:
            ca, cb = cmd(tilk, "tilk", lst), cmd(tilk, "ide", lst, ide=True)
            same_object(gd, ca, cb)
            ia, _ = callgrind(gd, ca, "default" + ("" if lst else "_nol"))
            ib, fb = callgrind(gd, cb, "ide" + ("" if lst else "_nol"))
            print("   %-10s  default %s  IDE %s  IDE/default x%.2f  (%.0f and %.0f per line)  %s"
                  % (mode, "{:,}".format(ia), "{:,}".format(ib), ib / ia, ia / gn, ib / gn, fb))
    sys.stdout.flush()


def macro_figures(a, tilk, grind, modes):
    d, (hand_lines, expanded) = gen_macro(a.work, a.calls)
    print("\n2. Macros: %s, %d calls, %d expanded lines; hand.asm has %d lines"
          % (d, a.calls, expanded, hand_lines))
    for mode, lst in modes:
        ca, cb = cmd(tilk, "hand", lst), cmd(tilk, "mac", lst)
        same_object(d, ca, cb)
        (wa, pa), (wb, pb), (rw, rp) = paired(d, ca, cb, a.runs)
        per = lambda ta, tb: (ta / hand_lines + (tb - ta) / expanded) / (ta / hand_lines)
        print("   %-10s  hand wall %.3f cpu %.3f s  macro wall %.3f cpu %.3f s  "
              "macro/hand wall x%.2f cpu x%.2f; per expanded line wall x%.2f cpu x%.2f"
              % (mode, wa, pa, wb, pb, rw, rp, per(wa, wb), per(pa, pb)))
        if grind:
            ia, _ = callgrind(d, ca, "hand" + ("" if lst else "_nol"))
            ib, fb = callgrind(d, cb, "mac" + ("" if lst else "_nol"))
            extra = (ib - ia) / expanded
            print("   %-10s  callgrind hand %s  macro %s  x%.2f; written line %.0f, "
                  "+%.0f per expanded line: x%.2f  %s"
                  % ("", "{:,}".format(ia), "{:,}".format(ib), ib / ia, ia / hand_lines, extra,
                     (ia / hand_lines + extra) / (ia / hand_lines), fb))
    sys.stdout.flush()


def default_figures(a, tilk, modes):
    d, n = gen_program(a.work, "l1_50000", 50000)
    print("\n3. Default path: %s, %d lines" % (d, n))
    ref = [int(x.replace(",", "").replace("_", "")) for x in a.reference.split(",")] \
        if a.reference else None
    for k, (mode, lst) in enumerate(modes):
        i, f = callgrind(d, cmd(tilk, "tilk", lst), "default" + ("" if lst else "_nol"))
        change = "  %+.2f%% against %s" % (100.0 * (i - ref[k]) / ref[k], "{:,}".format(ref[k])) \
            if ref else ""
        print("   %-10s  callgrind %s%s  %s" % (mode, "{:,}".format(i), change, f))


if __name__ == "__main__":
    main()
