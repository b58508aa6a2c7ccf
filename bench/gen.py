#!/usr/bin/env python3
"""Writes a large CPU12 program three times, for tilk, for tilk --syntax=ide and for
m68hc11-as -m68hc12 (GNU as), so that all assemble the same instructions.

    gen.py DIR --lines N [--label-every K | --symbols M] [--seed S]

The program is built as a list of neutral statements (label, mnemonic, operand parts,
directives) and rendered by two writers. It mixes every instruction class and operand
form, labels (one per K statements), forward references to labels and to constants
defined later, equ tables, fcb/fdb/fcc tables, include files, conditional blocks,
local-label blocks and comment lines. N counts the physical lines of all files together.

Files written in DIR:
    tilk.asm       tilk main source, listing on
    tilk_nol.asm   the same with `opt nol` first (no listing)
    tmod_K.inc     tilk include files
    gas.s          GNU as main source
    gmod_K.inc     GNU as include files
    ide.asm        the IDE-dialect twin of tilk.asm (tilk --syntax=ide gives the same object)
    ide_nol.asm    the same with `NOLIST` first
    imod_K.inc     its include files
    symbols        the number of distinct symbols defined

Renderings where the two differ:
    $hex / 0xhex; `name equ v` / `name = v`; fcb fdb fcc rmb / .byte .word .ascii .skip;
    direct-page operands: bare symbol (tilk picks the direct form) / *symbol;
    `trap n` / `trap #n`; `[,x]` / `[0,x]`; `#include f` / `.include "f"`;
    #ifdef/#else/#endif / .ifdef/.else/.endif;
    local-label blocks: tilk's `loc` and backtick labels / the same names spelled out;
    each module starts with `org $1000` for tilk and its own section for GNU as, so
    that 16-bit addresses never wrap (tilk allows overlapping origins; GNU as does not).
`opt nol` is tilk's alone: GNU as without -al is its counterpart.
The IDE twin writes what lab code writes: upper-case mnemonics and registers, `label:`,
`; comment`, `NAME EQU v`, DC.B (also for strings) / DC.W / DS.B with a blank after each
comma of a list, IFDEF/ELSE/ENDIF, `INCLUDE 'file'`, `ORG`, and the local labels spelled
out as for GNU as; numbers, `*` and the operand forms are tilk's.

Kept apart so that both give every statement the same size: a constant defined later and
used as an indexed offset needs 16 bits anyway (tilk takes the 16-bit form for a forward
reference, GNU as relaxes to the value); brset/brclr never branch to a later label (tilk
would give the forward reference to their first operand); loop primitives never branch
to *-n (GNU as relaxes those). --symbols M spaces the labels for about M symbols, reuses
two forward constants per module and makes local blocks rare.
"""

import argparse
import os
import random

MODULE = 4000  # statements per module: at most ~40 KB of code from $1000


class Program:
    def __init__(self, label_every, rng, pool=0, loc_rate=0.01):
        self.rng = rng
        self.pool = pool  # forward constants per module: 0 for a new one at every use
        self.loc_rate = loc_rate  # share of local-label blocks among statements
        self.every = label_every
        self.lines = []  # neutral statements of the current file
        self.nsym = 0
        self.loc = 0  # local-label block counter (tilk starts blocks at 001)
        self.fwd = []  # forward constants of the current module, defined at its end
        self.mod_labels = []  # labels of the current module, in order
        self.all_labels = []  # every label defined so far (for far references)
        self.stmt = 0
        self.due = 0.0  # labels owed: one per `every` statements, `every` may be fractional
        self.label_no = 0
        self.max_ref = 0  # the highest label number referenced so far

    # ---- neutral statements: tuples
    # ('ins', label, mnemonic, operand-parts)   operand parts are rendered per tool
    # ('dir', label, kind, values)
    # ('raw', tilk-text, gas-text)
    def emit(self, *s):
        self.lines.append(s)

    def new_label(self):
        self.label_no += 1
        name = "L%d" % self.label_no
        self.nsym += 1
        return name

    def label_here(self):
        self.stmt += 1
        self.due += 1.0 / self.every
        if self.due < 1:
            return None
        self.due -= 1
        name = self.new_label()
        self.mod_labels.append(name)
        self.all_labels.append(name)
        return name

    def near_target(self, forward=True, back_dot=True):
        """A branch target close by: a recent label, one defined soon (forward), or *+n."""
        r = self.rng.random()
        if not forward and r >= 0.45:
            r = 0.95
        if self.every <= 4 and self.mod_labels and r < 0.45:
            return ("sym", self.mod_labels[-min(len(self.mod_labels), self.rng.randint(1, 3))])
        if self.every <= 4 and forward and r < 0.9:
            # the label of a statement a few statements ahead
            nxt = self.label_no + self.rng.randint(1, 2)
            self.max_ref = max(self.max_ref, nxt)
            return ("fwdlabel", nxt)
        return ("dot", self.rng.choice([2, 4, 6, 8, -4, -10, 0] if back_dot else [2, 4, 6, 8, 0]))

    def far_symbol(self):
        if self.all_labels and self.rng.random() < 0.8:
            return ("sym", self.rng.choice(self.all_labels))
        nxt = self.label_no + 1
        self.max_ref = max(self.max_ref, nxt)
        return ("fwdlabel", nxt)

    def fwd_const(self, value):
        if self.pool and len(self.fwd) >= self.pool:
            return ("sym", self.rng.choice(self.fwd)[0])
        name = "K%d" % (self.nsym + 1)
        self.nsym += 1
        self.fwd.append((name, value))
        return ("sym", name)


R8 = ["a", "b"]
REGS = ["x", "y", "sp"]
REGSPC = ["x", "y", "sp", "pc"]


def statement(p):
    """One neutral instruction or directive."""
    rng = p.rng
    lab = p.label_here()
    k = rng.randrange(100)
    n8 = lambda: ("num", rng.randrange(256))
    n16 = lambda: ("num", rng.randrange(0x1000, 0xFFFF))
    if k < 8:
        p.emit("ins", lab, rng.choice(["nop", "inx", "iny", "dex", "dey", "aba", "tab", "tba", "clra",
                                       "clrb", "coma", "negb", "asla", "lsrd", "rola", "psha",
                                       "pula", "pshx", "pulx", "mul", "emul", "daa", "incb",
                                       "decb", "cba", "sba", "tsta", "abx", "aby", "clc", "sei"]), [])
    elif k < 20:
        m = rng.choice(["ldaa", "ldab", "adda", "addb", "anda", "oraa", "eorb", "suba", "cmpa",
                        "bitb", "adca", "sbcb"])
        form = rng.randrange(6)
        if form == 0:
            p.emit("ins", lab, m, [("imm", n8())])
        elif form == 1:
            p.emit("ins", lab, m, [("dp", "DP%d" % rng.randrange(64))])
        elif form == 2:
            p.emit("ins", lab, m, [("ext", ("sym", "VAR%d" % rng.randrange(256)))])
        elif form == 3:
            p.emit("ins", lab, m, [("idx", ("num", rng.randrange(-16, 16)), rng.choice(REGSPC))])
        elif form == 4:
            p.emit("ins", lab, m, [("idx", ("num", rng.choice([-200, -17, 16, 100, 255, 300, 4000])),
                                    rng.choice(REGS))])
        else:
            p.emit("ins", lab, m, [("imm", p.fwd_const(rng.randrange(256)))])
    elif k < 30:
        m = rng.choice(["ldd", "ldx", "ldy", "lds", "addd", "subd", "cpd", "cpx", "cpy", "std",
                        "stx", "sty", "staa", "stab"])
        form = rng.randrange(6)
        imm_ok = not m.startswith("st")
        if form == 0 and imm_ok:
            p.emit("ins", lab, m, [("imm", n16())])
        elif form == 1 and imm_ok:
            p.emit("ins", lab, m, [("imm", p.far_symbol())])
        elif form == 2:
            p.emit("ins", lab, m, [("dp", "DP%d" % rng.randrange(64))])
        elif form == 3:
            p.emit("ins", lab, m, [("ext", p.far_symbol())])
        elif form == 4:
            # a constant defined later: tilk takes the 16-bit offset, so the value needs it
            p.emit("ins", lab, m, [("idx", p.fwd_const(rng.randrange(300, 4000)), rng.choice(REGS))])
        else:
            p.emit("ins", lab, m, [("raw", rng.choice(["a,x", "b,y", "d,sp", "2,x+", "1,-sp",
                                                         "4,y-", "8,+x", "[d,x]", "[$100,y]"]),
                                    None)])
    elif k < 36:
        m = rng.choice(["inc", "dec", "clr", "tst", "com", "neg", "asl", "lsr", "rol", "ror"])
        if rng.random() < 0.5:
            p.emit("ins", lab, m, [("ext", ("sym", "VAR%d" % rng.randrange(256)))])
        else:
            p.emit("ins", lab, m, [("idx", ("num", rng.randrange(0, 40)), rng.choice(REGS))])
    elif k < 50:
        m = rng.choice(["bne", "beq", "bra", "bcc", "bcs", "bpl", "bmi", "bge", "blt", "bhi",
                        "bls", "bsr"])
        p.emit("ins", lab, m, [("target", p.near_target())])
    elif k < 54:
        m = rng.choice(["lbne", "lbeq", "lbra", "lbcc", "lbgt"])
        p.emit("ins", lab, m, [("target", p.near_target())])
    elif k < 57:
        m = rng.choice(["dbne", "dbeq", "ibne", "tbeq"])
        p.emit("ins", lab, m, [("reg", rng.choice(["a", "b", "d", "x", "y"])),
                               ("target", p.near_target(back_dot=False))])  # GNU as relaxes *-n here
    elif k < 63:
        m = rng.choice(["jsr", "jmp"])
        if rng.random() < 0.8:
            p.emit("ins", lab, m, [("ext", p.far_symbol())])
        else:
            p.emit("ins", lab, m, [("idx", ("num", rng.randrange(0, 16)), rng.choice(REGS))])
    elif k < 67:
        m = rng.choice(["tfr", "exg"])
        a, b = rng.sample(["a", "b", "d", "x", "y", "sp"], 2)
        if m == "tfr" or (a in R8) == (b in R8):
            p.emit("ins", lab, m, [("reg", a), ("reg", b)])
        else:
            p.emit("ins", lab, "tfr", [("reg", "x"), ("reg", "y")])
    elif k < 70:
        m = rng.choice(["bset", "bclr"])
        if rng.random() < 0.5:
            p.emit("ins", lab, m, [("dp", "DP%d" % rng.randrange(64)), ("imm", n8())])
        else:
            p.emit("ins", lab, m, [("idx", ("num", rng.randrange(0, 15)), rng.choice(REGS)),
                                   ("imm", n8())])
    elif k < 72:
        m = rng.choice(["brset", "brclr"])
        # tilk gives a forward reference anywhere in the statement to its first operand
        p.emit("ins", lab, m, [("dp", "DP%d" % rng.randrange(64)), ("imm", n8()),
                               ("target", p.near_target(forward=False))])
    elif k < 76:
        m = rng.choice(["movb", "movw"])
        form = rng.randrange(3)
        if form == 0:
            p.emit("ins", lab, m, [("imm", n8()), ("ext", ("sym", "VAR%d" % rng.randrange(256)))])
        elif form == 1:
            p.emit("ins", lab, m, [("raw", "2,x+", None), ("raw", "2,y+", None)])
        else:
            p.emit("ins", lab, m, [("ext", ("sym", "VAR%d" % rng.randrange(256))),
                                   ("idx", ("num", rng.randrange(-16, 16)), "x")])
    elif k < 79:
        m = rng.choice(["leax", "leay", "leas"])
        p.emit("ins", lab, m, [("idx", ("num", rng.choice([-1, 2, 5, 100, -300])), rng.choice(REGS))])
    elif k < 81:
        m = rng.choice(["emaxd", "emind", "maxa", "mina", "tbl"])
        p.emit("ins", lab, m, [("idx", ("num", rng.randrange(0, 15)), "x")])
    elif k < 82:
        p.emit("ins", lab, "trap", [("trap", rng.randrange(0x30, 0x3A))])
    elif k < 83:
        p.emit("ins", lab, "call", [("ext", ("num", 0x8000 + rng.randrange(0x4000))), ("num", rng.randrange(8))])
    elif k < 84:
        p.emit("ins", lab, "sex", [("reg", rng.choice(["a", "b"])), ("reg", rng.choice(["d", "x", "y"]))])
    elif k < 89:
        vals = [n8() for _ in range(rng.randint(1, 8))]
        p.emit("dir", lab, "fcb", vals)
    elif k < 93:
        vals = [rng.choice([n16(), p.far_symbol()]) for _ in range(rng.randint(1, 4))]
        p.emit("dir", lab, "fdb", vals)
    elif k < 95:
        words = ["Hello", "world", "CPU12", "ready", "error", "value", "table", "menu", "OK"]
        p.emit("dir", lab, "fcc", " ".join(rng.sample(words, rng.randint(1, 3))))
    elif k < 96:
        p.emit("dir", lab, "rmb", rng.randint(1, 8))
    elif lab is not None:
        p.emit("lab", lab)  # a label alone, on the comment or conditional that follows
    if k < 96:
        return
    if k < 98:
        # a comment line, then a blank line sometimes
        p.emit("raw", "* block %d" % p.stmt, "* block %d" % p.stmt, "; block %d" % p.stmt)
        if rng.random() < 0.3:
            p.emit("raw", "", "", "")
    else:
        # a conditional block: FEATURE is defined, NOFEATURE is not
        flag = rng.choice(["FEATURE", "NOFEATURE"])
        p.emit("raw", "#ifdef %s" % flag, "        .ifdef  %s" % flag, "        IFDEF   %s" % flag)
        p.emit("ins", None, "ldaa", [("imm", ("num", 1))])
        p.emit("ins", None, "staa", [("ext", ("sym", "VAR1"))])
        p.emit("raw", "#else", "        .else", "        ELSE")
        p.emit("ins", None, "ldaa", [("imm", ("num", 2))])
        p.emit("raw", "#endif", "        .endif", "        ENDIF")


def local_block(p):
    """A local-label block: a loop whose labels are unique per block."""
    p.loc += 1
    p.emit("raw", "        loc", None, None)
    top = ("loc", "lp", p.loc)
    out = ("loc", "done", p.loc)
    p.nsym += 2
    p.emit("ins", top, "ldab", [("idx", ("num", 0), "x")])
    p.emit("ins", None, "beq", [("target", out)])
    p.emit("ins", None, "inx", [])
    p.emit("ins", None, "dbne", [("reg", "a"), ("target", top)])
    p.emit("ins", out, "nop", [])


# ---------------------------------------------------------------- rendering

def expr(e, tool, dp=False):
    kind = e[0]
    if kind == "num":
        v = e[1]
        if v < 0:
            return "-" + expr(("num", -v), tool)
        return ("0x%X" if tool == "gas" else "$%X") % v
    if kind == "sym":
        return e[1]
    if kind == "fwdlabel":
        return "L%d" % e[1]
    if kind == "dot":
        d = e[1]
        base = "." if tool == "gas" else "*"
        return base if d == 0 else "%s%+d" % (base, d)
    if kind == "loc":
        return ("%s`" % e[1]) if tool == "tilk" else "%s%03d" % (e[1], e[2])
    raise ValueError(e)


def operand(part, tool):
    kind = part[0]
    if kind == "imm":
        return "#" + expr(part[1], tool)
    if kind == "dp":
        return "*" + part[1] if tool == "gas" else part[1]
    if kind == "ext":
        return expr(part[1], tool)
    if kind == "idx":
        return "%s,%s" % (expr(part[1], tool), part[2].upper() if tool == "ide" else part[2])
    if kind == "raw":
        t = part[1]
        if tool == "gas":
            t = t.replace("$", "0x").replace("[,", "[0,")
        elif tool == "ide":
            t = t.upper()
        return t
    if kind == "reg":
        return part[1].upper() if tool == "ide" else part[1]
    if kind == "target":
        return expr(part[1], tool)
    if kind == "trap":
        return ("#0x%X" if tool == "gas" else "$%X") % part[1]
    if kind == "num":
        return expr(part, tool)
    raise ValueError(part)


def label_text(lab, tool):
    if lab is None:
        return ""
    if isinstance(lab, tuple):
        lab = expr(lab, tool)
    return lab if tool == "tilk" else lab + ":"


IDE_DATA = {"fcb": "DC.B", "fdb": "DC.W", "fcc": "DC.B", "rmb": "DS.B"}


def render(s, tool):
    """One statement as `tool` writes it: tilk, gas (GNU as) or ide (the IDE dialect as lab
    code writes it: upper-case mnemonics and registers, `label:`, `;` comments, DC.B/DC.W/
    DS.B/EQU, IFDEF/ELSE/ENDIF, INCLUDE 'file', a blank after each comma of a data list)."""
    if s[0] == "raw":
        return {"tilk": s[1], "gas": s[2], "ide": s[3] if len(s) > 3 else s[1]}[tool]
    lab = label_text(s[1], tool)
    if s[0] == "lab":
        return lab
    if s[0] == "ins":
        ops = ",".join(operand(x, tool) for x in s[3])
        m = s[2].upper() if tool == "ide" else s[2]
        return ("%-8s%-8s%s" % (lab, m, ops)).rstrip() if len(lab) < 8 else \
            ("%s %-8s%s" % (lab, m, ops)).rstrip()
    kind, vals = s[2], s[3]
    if tool == "ide":
        if kind == "equ":
            return "%-8s EQU     %s" % (vals[0], expr(vals[1], tool))
        if kind == "fcc":
            text = '"%s"' % vals
        elif kind == "rmb":
            text = str(vals)
        else:
            text = ", ".join(expr(v, tool) for v in vals)
        sep = " " if len(lab) >= 8 else ""
        return "%-8s%s%-8s%s" % (lab, sep, IDE_DATA[kind], text)
    if kind == "fcc":
        op, text = ("fcc", '"%s"' % vals) if tool == "tilk" else (".ascii", '"%s"' % vals)
    elif kind == "rmb":
        op, text = ("rmb", str(vals)) if tool == "tilk" else (".skip", str(vals))
    elif kind == "equ":
        name, v = vals
        if tool == "tilk":
            return "%-8s equ    %s" % (name, expr(v, tool))
        return "%s = %s" % (name, expr(v, tool))
    else:
        op = kind if tool == "tilk" else {"fcb": ".byte", "fdb": ".word"}[kind]
        text = ",".join(expr(v, tool) for v in vals)
    sep = " " if len(lab) >= 8 else ""
    return "%-8s%s%-8s%s" % (lab, sep, op, text)


def write(path, statements, tool):
    with open(path, "w") as f:
        for s in statements:
            t = render(s, tool)
            if t is not None:
                f.write(t + "\n")


def module(p, index, nstmt):
    """One module's statements: origin, code with local blocks, then its forward constants."""
    p.lines = []
    p.fwd = []
    p.mod_labels = []
    p.emit("raw", "* module %d" % index, "* module %d" % index, "; module %d" % index)
    p.emit("raw", "        org     $1000", "        .section .m%d,\"ax\"" % index, "        ORG     $1000")
    made = 0
    while made < nstmt:
        if p.rng.random() < p.loc_rate:
            local_block(p)
            made += 5
        else:
            statement(p)
            made += 1
    # labels referenced ahead but not reached are defined here
    while p.label_no < p.max_ref:
        name = p.new_label()
        p.all_labels.append(name)
        p.emit("ins", name, "nop", [])
    p.emit("ins", None, "rts", [])
    for name, v in p.fwd:
        p.emit("dir", None, "equ", (name, ("num", v)))
    return p.lines


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("dir")
    ap.add_argument("--lines", type=int, required=True)
    ap.add_argument("--label-every", type=float, default=1)
    ap.add_argument("--seed", type=int, default=12)
    ap.add_argument("--symbols", type=int, default=0,
                    help="aim at about this many symbols (sets the label spacing; few forward "
                         "constants and local blocks)")
    a = ap.parse_args()
    os.makedirs(a.dir, exist_ok=True)
    if a.symbols:
        stmts = a.lines / 1.08
        modules = stmts / MODULE + 1
        labels = max(1.0, a.symbols - 321 - 2 * modules - 60 * modules * 0)
        every = max(1.0, 0.93 * stmts / labels)
        p = Program(every, random.Random(a.seed), pool=2, loc_rate=0.0002 if every > 20 else 0.01)
    else:
        p = Program(a.label_every, random.Random(a.seed))

    head = [("raw", "* benchmark program, %d lines" % a.lines, "; benchmark program, %d lines" % a.lines,
             "; benchmark program, %d lines" % a.lines),
            ("dir", None, "equ", ("FEATURE", ("num", 1)))]
    for i in range(64):
        head.append(("dir", None, "equ", ("DP%d" % i, ("num", 0x40 + i))))
    for i in range(256):
        head.append(("dir", None, "equ", ("VAR%d" % i, ("num", 0x2000 + 2 * i))))
    p.nsym += 1 + 64 + 256

    # Modules of ~MODULE statements; every other one in an include file.
    approx_lines_per_stmt = 1.08
    total = len(head)
    main_t, main_g, main_i = list(head), list(head), list(head)
    index = 0
    while total < a.lines:
        nstmt = min(MODULE, max(10, int((a.lines - total) / approx_lines_per_stmt) - 70))
        lines = module(p, index, nstmt)
        total += len([s for s in lines if render(s, "tilk") is not None])
        if index % 2 == 1:
            write(os.path.join(a.dir, "tmod_%d.inc" % index), lines, "tilk")
            write(os.path.join(a.dir, "gmod_%d.inc" % index), lines, "gas")
            write(os.path.join(a.dir, "imod_%d.inc" % index), lines, "ide")
            main_t.append(("raw", "#include tmod_%d.inc" % index, None))
            main_g.append(("raw", None, "        .include \"gmod_%d.inc\"" % index))
            main_i.append(("raw", None, None, "        INCLUDE 'imod_%d.inc'" % index))
            total += 1
        else:
            main_t += lines
            main_g += lines
            main_i += lines
        index += 1
    write(os.path.join(a.dir, "tilk.asm"), main_t, "tilk")
    write(os.path.join(a.dir, "tilk_nol.asm"), [("raw", "        opt     nol", None)] + main_t, "tilk")
    write(os.path.join(a.dir, "gas.s"), main_g, "gas")
    write(os.path.join(a.dir, "ide.asm"), main_i, "ide")
    write(os.path.join(a.dir, "ide_nol.asm"), [("raw", None, None, "        NOLIST")] + main_i, "ide")
    with open(os.path.join(a.dir, "symbols"), "w") as f:
        f.write("%d\n" % p.nsym)
    print("%s: %d lines, %d symbols, %d modules" % (a.dir, total, p.nsym, index))


if __name__ == "__main__":
    main()
