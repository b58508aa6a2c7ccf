#!/usr/bin/env python3
"""Random expressions, in both dialects, against GNU as for the 68HC12.

    expressions.py <tilk binary> [cases per dialect]

Each expression is a tree of the operators both assemblers read the same way once every
group is in parentheses (+ - * / % & | ^, and << >> in the IDE dialect), over constants
in every notation, symbols defined above and symbols defined further down. It stands in
a word, a byte, a 16-bit immediate, an indexed offset or an extended address, and its
value fits there. tilk must assemble the whole program without a word and give gas's
bytes, statement by statement.

Then the same trees with values that do not fit where they stand: tilk must report every
such statement.

The seed is fixed, so that a failure can be repeated. Exit status 77 (skipped) when the
m68hc1x binutils are not installed, unless TILK_REQUIRE_PEERS is set.
"""

import os
import random
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "samples"))
from compare_s19 import image  # noqa: E402  (the memory image of S1 records, checked)

STRIDE = 8  # bytes between statements: the longest here is 4
# Where a value stands: tilk, IDE dialect, gas; the values compared with gas; the values
# tilk takes without a word. An indexed offset or an address from $8000 is also the 16-bit
# pattern of a negative one (the same address, modulo 64K), which gas spells otherwise.
FORMS = {
    "word": ("fdb %s", "DC.W %s", ".word %s", (-32768, 65535), (-32768, 65535)),
    "byte": ("fcb %s", "DC.B %s", ".byte %s", (-128, 255), (-128, 255)),
    "imm16": ("ldd #%s", "LDD #%s", "ldd #%s", (-32768, 65535), (-32768, 65535)),
    "idx": ("ldaa %s,x", "LDAA %s,X", "ldaa %s,x", (-32768, 32767), (-32768, 65535)),
    "ext": ("ldaa %s", "LDAA %s", "ldaa %s", (0x100, 0xFFFF), (-32768, 65535)),
}


def truncated_div(a, b):
    q = abs(a) // abs(b)
    return q if (a >= 0) == (b >= 0) else -q


class Trees:
    """Expression trees and the values they have, on 32-bit signed values."""

    def __init__(self, rng, ide):
        self.rng, self.ide = rng, ide
        pick = lambda: rng.choice([rng.randrange(256), rng.randrange(0x10000),
                                   rng.randrange(0x8000, 0x10000), rng.randrange(-200, 0)])
        self.above = {"S%d" % i: pick() for i in range(10)}
        self.below = {"F%d" % i: pick() for i in range(4)}

    def term(self, forward):
        rng = self.rng
        if rng.random() < 0.4:
            names = dict(self.above, **(self.below if forward else {}))
            name = rng.choice(sorted(names))
            return names[name], ("sym", name)
        v = rng.choice([rng.randrange(16), rng.randrange(256), rng.randrange(0x10000),
                        rng.randrange(0x100000)])
        return v, ("num", v, rng.randrange(4))

    def tree(self, depth, forward):
        rng = self.rng
        if depth == 0 or rng.random() < 0.3:
            v, t = self.term(forward)
            if rng.random() < 0.1 and -v >= -(1 << 31):  # unary minus on a term
                return -v, ("neg", t)
            return v, t
        ops = ["+", "-", "*", "/", "%", "&", "|", "^"] + (["<<", ">>"] if self.ide else [])
        op = rng.choice(ops)
        a, ta = self.tree(depth - 1, forward)
        if op in ("<<", ">>"):
            b = rng.randrange(12)
            tb = ("num", b, 0)
        else:
            b, tb = self.tree(depth - 1, forward)
        if op in "/%" and b == 0 or op == ">>" and a < 0:
            return a, ta
        v = {"+": lambda: a + b, "-": lambda: a - b, "*": lambda: a * b,
             "/": lambda: truncated_div(a, b), "%": lambda: a - truncated_div(a, b) * b,
             "&": lambda: a & b, "|": lambda: a | b, "^": lambda: a ^ b,
             "<<": lambda: a << b, ">>": lambda: a >> b}[op]()
        if not -(1 << 31) <= v < (1 << 31):
            return a, ta
        return v, ("op", op, ta, tb)


def text(t, gas):
    """The expression as tilk (gas=False) or gas writes it."""
    if t[0] == "sym":
        return t[1]
    if t[0] == "neg":
        return "-" + text(t[1], gas)
    if t[0] == "op":
        return "(%s%s%s)" % (text(t[2], gas), t[1], text(t[3], gas))
    v, notation = t[1], t[2]
    if notation == 1:
        return ("0x%X" if gas else "$%X") % v
    if notation == 2:
        return ("0x%x" if gas else "$%x") % v
    if notation == 3 and v < 256:
        return ("0b" if gas else "%") + format(v, "b")
    return str(v)


def cases(rng, trees, count, fitting):
    out = []
    while len(out) < count:
        form = rng.choice(sorted(FORMS))
        lo, hi = FORMS[form][3 if fitting else 4]
        # gas sizes an indexed offset defined further down by its value, tilk takes 16 bits
        v, t = trees.tree(rng.randrange(1, 5), forward=form != "idx")
        if (lo <= v <= hi) == fitting:
            out.append((form, t, v))
    return out


def source(trees, statements, ide, gas):
    equ = "%s = %d" if gas else ("%s EQU %d" if ide else "%s equ %d")
    lines = [equ % kv for kv in trees.above.items()]
    for k, (form, t, _) in enumerate(statements):
        org = ".org 0x%X" if gas else ("ORG $%X" if ide else "org $%X")
        stmt = FORMS[form][2 if gas else 1 if ide else 0]
        lines += ["        " + org % (0x1000 + STRIDE * k), "        " + stmt % text(t, gas)]
    lines += [equ % kv for kv in trees.below.items()]
    return "\n".join(lines) + "\n"


def tilk(binary, work, name, src, ide):
    with open(os.path.join(work, name + ".asm"), "w") as f:
        f.write(src)
    cmd = [binary, name + ".asm", "-o%s.s19" % name, "-L%s.lst" % name]
    cmd += ["--syntax=ide"] if ide else []
    return subprocess.run(cmd, cwd=work, capture_output=True, text=True)


def compare(binary, work, rng, ide, count):
    """Fitting values: gas's bytes, nothing said. Returns the number of failures."""
    dialect = "ide" if ide else "tilk"
    trees = Trees(rng, ide)
    statements = cases(rng, trees, count, fitting=True)
    run = tilk(binary, work, dialect, source(trees, statements, ide, gas=False), ide)
    if run.returncode != 0 or run.stdout or run.stderr:
        print("FAIL %s: tilk status %d, and says\n%s" % (dialect, run.returncode,
                                                         run.stderr[:3000] or run.stdout[:3000]))
        return 1
    with open(os.path.join(work, dialect + ".s"), "w") as f:
        f.write(source(trees, statements, ide, gas=True))
    gas = subprocess.run("m68hc11-as -m68hc12 -o {0}.o {0}.s && m68hc11-objcopy -O srec "
                         "{0}.o {0}_gas.s19".format(dialect), shell=True, cwd=work,
                         capture_output=True, text=True)
    if gas.returncode != 0 or gas.stderr:
        print("%s: gas status %d\n%s" % (dialect, gas.returncode, gas.stderr[:2000]))
        return 1
    ours = image(os.path.join(work, dialect + ".s19"))[0]
    theirs = image(os.path.join(work, dialect + "_gas.s19"))[0]
    failures = 0
    for k, (form, t, v) in enumerate(statements):
        at = 0x1000 + STRIDE * k
        a = bytes(ours[i] for i in range(at, at + STRIDE) if i in ours)
        # gas fills the room between statements with zeros
        b = bytes(theirs.get(i, 0) for i in range(at, at + STRIDE))
        if not a or a != b[:len(a)] or any(b[len(a):]):
            failures += 1
            print("FAIL %s %s: %s (= %d): tilk %s, gas %s" % (
                dialect, form, text(t, False), v, a.hex(" "), b.hex(" ")))
    print("%s: %d expressions, %d differ from gas" % (dialect, len(statements), failures))
    return failures


def reported(binary, work, rng, ide, count):
    """Values that do not fit: every statement reported. Returns the number of failures."""
    dialect = "ide" if ide else "tilk"
    trees = Trees(rng, ide)
    statements = cases(rng, trees, count, fitting=False)
    src = source(trees, statements, ide, gas=False)
    run = tilk(binary, work, dialect + "_range", src, ide)
    said = {int(n) for n in re.findall(r"_range\.asm:(\d+): ", run.stdout + run.stderr)}
    first = len(trees.above) + 2  # the line of the first statement
    failures = 0
    for k, (form, t, v) in enumerate(statements):
        if first + 2 * k not in said:
            failures += 1
            print("FAIL %s %s: %s (= %d) does not fit and tilk says nothing" % (
                dialect, form, text(t, False), v))
    print("%s: %d values that do not fit, %d not reported" % (dialect, len(statements),
                                                              failures))
    return failures


def main():
    binary = os.path.realpath(sys.argv[1])
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 600
    for tool in ("m68hc11-as", "m68hc11-objcopy"):
        if shutil.which(tool) is None:
            print("SKIP: %s not found (Debian package binutils-m68hc1x)" % tool)
            sys.exit(1 if os.environ.get("TILK_REQUIRE_PEERS") else 77)
    failures = 0
    with tempfile.TemporaryDirectory() as work:
        for ide in (False, True):
            rng = random.Random(2026 + ide)
            failures += compare(binary, work, rng, ide, count)
            failures += reported(binary, work, rng, ide, count // 3)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
