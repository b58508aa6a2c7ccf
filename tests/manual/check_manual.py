#!/usr/bin/env python3
"""Checks that every example of the manual is what tilk really does.

    check_manual.py TILK MANUAL TABLE12_H        check every example and the mnemonic table
    check_manual.py --print-table TABLE12_H      print the mnemonic table rows for the manual

The manual marks its examples with HTML comments, invisible once rendered:

  <!-- check: result [ARGS] [needs=N] -->   the next fenced block is a source, assembled as
      prog.asm with ARGS; the block after it holds the expected result: lines of hex byte
      pairs are the object bytes (all S1 data in file order), any other line is an expected
      line of standard error. Without byte lines the bytes are not compared; without other
      lines the run must report nothing at all (standard error empty, no report in the
      listing).
  <!-- check: listing [ARGS] [needs=N] -->  the block after the source is the listing body
      (the lines between the "Executed" header and the totals; with the totals when the
      block shows them).
  <!-- check: listed [ARGS] [needs=N] -->   the next block is a listing body without cycle
      columns; the source is what its lines show from column 25 on (report lines, totals and
      rows of further bytes left out), and the listing must come out exactly so.
  <!-- check: object [ARGS] [needs=N] -->   the block after the source is the object file.
  <!-- check: session [exact] [needs=N] --> the next block is a terminal session: "$ "
      lines are run by bash, one after another, in a scratch folder holding the files
      declared so far in the section, with `tilk` on the PATH; the lines after each command
      are its standard output and error. The time on "Executed:" lines is masked unless
      the marker says exact.
  <!-- file: NAME -->                        the next fenced block is the file NAME, put
      beside the examples of the rest of the section (until the next "## " heading).

requires=TOOL,... names programs an example runs besides tilk and the usual shell tools;
without them the example is skipped, unless TILK_REQUIRE_PEERS=1 (as in CI) makes that a
failure. needs=N (or N,M) names the issues that brought the behaviour an example shows, so
that a failure says where to look.

The rows between <!-- table: mnemonics --> and <!-- end: mnemonics --> must be the ones
--print-table makes from the instruction table and the cycle counts (cycles12.h, beside
table12.h).

Trailing blanks are ignored everywhere. After the examples, one example of each kind is
altered and checked again: the check must fail then, or this test is worthless.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile

MARK = re.compile(r"^<!--\s*(check|file):\s*(.*?)\s*-->\s*$")
FENCE = re.compile(r"^(```+|~~~+)(.*)$")
HEXLINE = re.compile(r"^[0-9A-Fa-f]{2}( [0-9A-Fa-f]{2})*$")


class Example:
    def __init__(self, kind, args, needs, line, files):
        self.kind = kind
        self.args = args
        self.needs = needs
        self.line = line  # line number of the marker in the manual
        self.files = dict(files)
        self.source = None
        self.expected = None
        self.exact = False
        self.requires = []

    def where(self):
        tag = f"manual.md:{self.line}: {self.kind}"
        if self.needs:
            tag += f" (needs issue {self.needs.replace(',', ' and ')})"
        return tag


def read_blocks(lines, start):
    """Returns (text, next index) of the fenced block at or after start."""
    i = start
    while i < len(lines) and not FENCE.match(lines[i]):
        if lines[i].strip() and not lines[i].lstrip().startswith("<!--"):
            raise ValueError(f"line {start}: text between a marker and its block: {lines[i]!r}")
        i += 1
    if i == len(lines):
        raise ValueError(f"line {start}: a marker without its block")
    fence = FENCE.match(lines[i]).group(1)
    body = []
    i += 1
    while i < len(lines) and not lines[i].startswith(fence):
        body.append(lines[i])
        i += 1
    if i == len(lines):
        raise ValueError(f"line {start}: an unclosed block")
    return "\n".join(body) + "\n", i + 1


def parse_manual(text):
    lines = text.split("\n")
    examples = []
    files = {}
    i = 0
    while i < len(lines):
        line = lines[i]
        if line.startswith("## "):
            files = {}
        m = MARK.match(line)
        if not m:
            i += 1
            continue
        what, rest = m.group(1), m.group(2)
        if what == "file":
            files[rest], i = read_blocks(lines, i + 1)
            continue
        words = rest.split()
        kind = words[0]
        needs = None
        args = []
        exact = False
        requires = []
        for w in words[1:]:
            if w.startswith("needs="):
                needs = w[len("needs="):]
            elif w == "exact":
                exact = True
            elif w.startswith("requires="):
                requires = w[len("requires="):].split(",")
            else:
                args.append(w)
        ex = Example(kind, args, needs, i + 1, files)
        ex.exact = exact
        ex.requires = requires
        if kind == "session":
            ex.expected, i = read_blocks(lines, i + 1)
        elif kind == "listed":
            ex.expected, i = read_blocks(lines, i + 1)
            ex.source = source_of_listing(ex.expected)
        elif kind in ("result", "listing", "object"):
            ex.source, i = read_blocks(lines, i + 1)
            ex.expected, i = read_blocks(lines, i)
        else:
            raise ValueError(f"line {i + 1}: unknown kind {kind!r}")
        examples.append(ex)
    return examples


CONT_ROW = re.compile(r"^    ( [0-9a-f]{2})+$")


def source_of_listing(listing):
    """The source lines a listing without cycle columns was made from."""
    src = []
    for row in listing.split("\n")[:-1]:
        row = row.rstrip()
        if row.startswith(("## ", "File \"", "Total ")) or CONT_ROW.match(row):
            continue
        src.append(row[24:])
    return "\n".join(src) + "\n"


def clean(text):
    out = [l.rstrip() for l in text.split("\n")]
    while out and out[-1] == "":
        out.pop()
    return out


def prepare(ex, work):
    for name, body in ex.files.items():
        path = os.path.join(work, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(body)


def run_tilk(tilk, ex, work):
    with open(os.path.join(work, "prog.asm"), "w") as f:
        f.write(ex.source)
    env = dict(os.environ)
    env.pop("SOURCE_DATE_EPOCH", None)
    p = subprocess.run(["tilk", "prog.asm", *ex.args], executable=tilk, cwd=work, env=env,
                       capture_output=True, timeout=60)
    return p.returncode, p.stdout.decode("latin-1"), p.stderr.decode("latin-1")


def s1_bytes(path):
    data = []
    if not os.path.exists(path):
        return data
    with open(path) as f:
        for rec in f:
            rec = rec.strip()
            if rec.startswith("S1"):
                count = int(rec[2:4], 16)
                data += [rec[8 + 2 * k:10 + 2 * k].upper() for k in range(count - 3)]
    return data


def listing_body(stdout, with_totals):
    lines = stdout.split("\n")
    start = 0
    for k, l in enumerate(lines):
        if l.startswith("Executed: "):
            start = k + 3
            break
    body = lines[start:]
    if not with_totals:
        for k, l in enumerate(body):
            if l.startswith("Total errors: "):
                body = body[:k]
                break
    return "\n".join(body)


def diff(expected, actual):
    out = []
    for k in range(max(len(expected), len(actual))):
        e = expected[k] if k < len(expected) else "<nothing>"
        a = actual[k] if k < len(actual) else "<nothing>"
        mark = "  " if e == a else "! "
        out.append(f"    {mark}expected: {e}")
        if e != a:
            out.append(f"    {mark}actual:   {a}")
    return "\n".join(out)


def check_result(tilk, ex, work):
    status, stdout, stderr = run_tilk(tilk, ex, work)
    exp = clean(ex.expected)
    exp_bytes = []
    exp_err = []
    for l in exp:
        if HEXLINE.match(l):
            exp_bytes += l.upper().split()
        elif l:
            exp_err.append(l)
    problems = []
    if exp_bytes:
        got = s1_bytes(os.path.join(work, "prog.s19"))
        if got != exp_bytes:
            problems.append(f"  bytes: expected {' '.join(exp_bytes)}\n"
                            f"         actual   {' '.join(got)}")
    got_err = clean(stderr)
    if got_err != exp_err:
        problems.append("  standard error:\n" + diff(exp_err, got_err))
    if not exp_err:
        reports = [l for l in stdout.split("\n")
                   if l.startswith(("## Error", "## Warning", "Fatal error"))]
        if reports or status != 0:
            problems.append(f"  expected a clean run; status {status}, listing reports: {reports}")
    return "\n".join(problems) or None


def check_listing(tilk, ex, work):
    status, stdout, stderr = run_tilk(tilk, ex, work)
    exp = clean(ex.expected)
    got = clean(listing_body(stdout, any(l.startswith("Total errors: ") for l in exp)))
    if got != exp:
        return "  listing:\n" + diff(exp, got)
    return None


def check_object(tilk, ex, work):
    run_tilk(tilk, ex, work)
    path = os.path.join(work, "prog.s19")
    got = clean(open(path).read()) if os.path.exists(path) else ["<no object file>"]
    exp = clean(ex.expected)
    if got != exp:
        return "  object file:\n" + diff(exp, got)
    return None


def parse_session(text):
    steps = []
    for l in clean(text):
        if l.startswith("$ "):
            steps.append((l[2:], []))
        elif steps:
            steps[-1][1].append(l)
        else:
            raise ValueError(f"session output before any command: {l!r}")
    return steps


def masked(lines):
    return [re.sub(r"^Executed: .*", "Executed: <time>", l) for l in lines]


def check_session(tilk, ex, work):
    steps = parse_session(ex.expected)
    bindir = os.path.join(work, ".bin")
    os.makedirs(bindir)
    os.symlink(tilk, os.path.join(bindir, "tilk"))
    sep = "@@tilk-manual-step@@"
    script = ["exec 2>&1", "__s=0"]
    for cmd, _ in steps:
        script.append(f"printf '\\n{sep}\\n'; (exit $__s)")
        script.append(cmd)
        script.append("__s=$?")
    env = dict(os.environ)
    env.pop("SOURCE_DATE_EPOCH", None)
    env["PATH"] = bindir + os.pathsep + env.get("PATH", "")
    env["LC_ALL"] = "C"
    p = subprocess.run(["bash", "-c", "\n".join(script)], cwd=work, env=env,
                       capture_output=True, timeout=120)
    chunks = p.stdout.decode("latin-1").split(f"\n{sep}\n")[1:]
    problems = []
    for k, (cmd, exp) in enumerate(steps):
        got = clean(chunks[k]) if k < len(chunks) else ["<not run>"]
        exp = [l.rstrip() for l in exp]
        while exp and exp[-1] == "":
            exp.pop()
        if not ex.exact:
            got, exp = masked(got), masked(exp)
        if got != exp:
            problems.append(f"  $ {cmd}\n" + diff(exp, got))
    return "\n".join(problems) or None


CHECKS = {"result": check_result, "listing": check_listing, "listed": check_listing,
          "object": check_object, "session": check_session}


def missing_tools(ex):
    return [t for t in ex.requires if shutil.which(t) is None]


def check(tilk, ex):
    work = tempfile.mkdtemp(prefix="tilk-manual-")
    try:
        prepare(ex, work)
        return CHECKS[ex.kind](tilk, ex, work)
    except Exception as e:  # a broken example is a failure, not a crash of the test
        return f"  could not run: {e}"
    finally:
        shutil.rmtree(work, ignore_errors=True)


# ---------------------------------------------------------------- the mnemonic table

ROW = re.compile(r'\{"([a-z.]+)",\s*(\w+),\s*0x([0-9A-Fa-f]+)\}')
COUNTS = re.compile(r'\{"([a-z.]+)",\s*"([^"]*)"\}')


ALIAS_OF = {
    "lda": "ldaa", "ldb": "ldab", "ora": "oraa", "orb": "orab", "sta": "staa", "stb": "stab",
    "stad": "std", "ldad": "ldd", "cpd": "cmpd", "cps": "cmps", "cpx": "cmpx", "cpy": "cmpy",
    "bkgnd": "bgnd", "bhs": "bcc", "blo": "bcs", "lbhs": "lbcc", "lblo": "lbcs", "asl": "lsl",
    "asla": "lsla", "aslb": "lslb", "asld": "lsld", "cbnz": "dbne",
}


def read_table(path):
    """The instruction rows of table12.h, each with its class by name."""
    text = open(path).read()
    size = re.search(r"std::array<oper, (\d+)> table", text)
    start = size.start()
    end = text.index("}};", start)
    rows = []
    for m in ROW.finditer(text[start:end]):
        clss = m.group(2)
        rows.append((m.group(1), clss, int(m.group(3), 16)))
    if len(rows) != int(size.group(1)):
        raise ValueError(f"{path}: {len(rows)} instruction rows, expected {size.group(1)}")
    return rows


def h(v):
    return f"{v & 0xFF:02X}"


def forms(name, clss, op):
    """The forms text of one mnemonic as tilk encodes it."""
    if clss == "inherent":
        return f"inh `{h(op)}`"
    if clss == "prefixed_inherent":
        return f"inh `18 {h(op)}`"
    if clss in ("byte_ops", "word_ops"):
        imm = "ii" if clss == "byte_ops" else "jj kk"
        return (f"imm `{h(op)} {imm}`, dir `{h(op + 0x10)} dd`, ext `{h(op + 0x30)} hh ll`, "
                f"idx `{h(op + 0x20)} xb`")
    if clss == "stores":
        if name == "jsr":
            return "dir `17 dd`, ext `16 hh ll`, idx `15 xb`"
        if name == "lbsr":
            return "rel16 `15 FA qq rr` (written as `jsr` with a pc offset)"
        return f"dir `{h(op + 0x10)} dd`, ext `{h(op + 0x30)} hh ll`, idx `{h(op + 0x20)} xb`"
    if clss == "cc_masks":
        return f"imm `{h(op)} ii`"
    if clss == "short_branches":
        return f"rel8 `{h(op)} rr`"
    if clss == "long_branches":
        return f"rel16 `18 {h(op)} qq rr`"
    if clss == "transfers":
        return f"reg `B7 eb`"
    if clss == "address_loads":
        return f"idx `{h(op)} xb`"
    if clss == "read_modify_writes":
        ext = op + 1 if name == "jmp" else op + 0x10
        return f"ext `{h(ext)} hh ll`, idx `{h(op)} xb`"
    if clss == "bit_branches":
        return (f"dir `{h(op + 0x40)} dd mm rr`, ext `{h(op + 0x10)} hh ll mm rr`, "
                f"idx `{h(op)} xb mm rr`")
    if clss == "bit_set_clear":
        if name == "call":
            return "ext `4A hh ll pg`, idx `4B xb pg`, idx-ind `4B xb`"
        return f"dir `{h(op + 0x40)} dd mm`, ext `{h(op + 0x10)} hh ll mm`, idx `{h(op)} xb mm`"
    if clss == "loop_primitives":
        return "reg,rel9 `04 lb rr`"
    if clss == "prefixed_indexed_only":
        return f"idx `18 {h(op)} xb`"
    if clss == "cc_aliases":
        mask = {"clc": 0xFE, "cli": 0xEF, "clv": 0xFD, "sec": 0x01, "sei": 0x10, "sev": 0x02}[name]
        return f"inh `{h(op)} {h(mask)}`"
    if clss == "index_aliases":
        post = {"abx": "E5", "aby": "ED", "ins": "81", "des": "9F"}[name]
        return f"inh `{h(op)} {post}`"
    if clss == "trap_emacs":
        if name == "trap":
            return "trap `18 tn`"
        return "ext `18 12 hh ll`"
    if clss == "transfer_aliases":
        post = {"tap": "02", "tpa": "20", "tsx": "75", "tsy": "76", "txs": "57", "tys": "67",
                "xgdx": "C5", "xgdy": "C6"}[name]
        return f"inh `B7 {post}`"
    if clss in ("byte_moves", "word_moves"):
        if name.startswith(("psh", "pul")):
            return "as a move through `sp`"
        return "imm-ext, imm-idx, ext-ext, ext-idx, idx-ext, idx-idx (see moves)"
    raise ValueError(f"{name}: unknown class {clss}")


def meaning(name, clss):
    if name in ALIAS_OF:
        return f"same as `{ALIAS_OF[name]}`"
    if clss == "cc_aliases":
        return "`andcc`" if name.startswith("cl") else "`orcc`"
    if clss == "index_aliases":
        return {"abx": "`leax b,x`", "aby": "`leay b,y`", "ins": "`leas 1,sp`",
                "des": "`leas -1,sp`"}[name]
    if clss == "transfer_aliases":
        return "`tfr`" if name[0] == "t" else "`exg`"
    if clss in ("byte_moves", "word_moves") and not name.startswith("mov"):
        return "`movb`" if clss == "byte_moves" else "`movw`"
    return ""


def read_counts(path):
    """The cycle texts of cycles12.h, beside table12.h, by mnemonic."""
    text = open(os.path.join(os.path.dirname(path), "cycles12.h")).read()
    start = text.index("std::array<timing,")
    end = text.index("}};", start)
    return {m.group(1): m.group(2) for m in COUNTS.finditer(text[start:end])}


def table_rows(path):
    out = ["| Mnemonic | Forms and bytes | Cycles | Becomes |",
           "|---|---|---|---|"]
    counts = read_counts(path)
    for name, clss, op in read_table(path):
        f, c = forms(name, clss, op), counts[name]
        out.append(f"| `{name}` | {f} | {c} | {meaning(name, clss)} |")
    return out


def check_table(manual_lines, path):
    try:
        start = manual_lines.index("<!-- table: mnemonics -->")
        end = manual_lines.index("<!-- end: mnemonics -->")
    except ValueError:
        return "the mnemonic table markers are missing"
    got = [l.rstrip() for l in manual_lines[start + 1:end] if l.strip()]
    exp = table_rows(path)
    if got != exp:
        return "the mnemonic table differs from the instruction table:\n" + \
            "\n".join(d for d in diff(exp, got).split("\n") if "! " in d)
    return None


# ---------------------------------------------------------------- self-test

def altered(ex):
    """The same example with its expected block changed in a way that must fail."""
    bad = Example(ex.kind, ex.args, ex.needs, ex.line, ex.files)
    bad.source, bad.exact = ex.source, ex.exact
    lines = ex.expected.split("\n")
    for k, l in enumerate(lines):
        if ex.kind == "result" and HEXLINE.match(l.strip()):
            first = l.strip()[:2]
            lines[k] = l.replace(first, f"{(int(first, 16) + 1) & 0xFF:02X}", 1)
            break
        if ex.kind != "result" and l.strip() and not l.startswith("$ "):
            lines[k] = l + " changed"
            break
    bad.expected = "\n".join(lines)
    return bad


def main(argv):
    if len(argv) == 3 and argv[1] == "--print-table":
        print("\n".join(table_rows(argv[2])))
        return 0
    if len(argv) != 4:
        print(__doc__)
        return 2
    tilk, manual, table = os.path.realpath(argv[1]), argv[2], argv[3]
    text = open(manual, encoding="utf-8").read()
    examples = parse_manual(text)
    failures = []
    passed = {}
    skipped = []
    for ex in examples:
        missing = missing_tools(ex)
        if missing and os.environ.get("TILK_REQUIRE_PEERS") != "1":
            skipped.append(f"skipped {ex.where()}: {', '.join(missing)} not installed")
            continue
        if missing:
            failures.append(f"FAIL {ex.where()}\n  {', '.join(missing)} not installed")
            continue
        problem = check(tilk, ex)
        if problem:
            failures.append(f"FAIL {ex.where()}\n{problem}")
        else:
            passed.setdefault(ex.kind, ex)
    table_problem = check_table(text.split("\n"), table)
    if table_problem:
        failures.append("FAIL " + table_problem)
    # The check must see a changed example.
    for kind, ex in passed.items():
        if check(tilk, altered(ex)) is None:
            failures.append(f"FAIL self-test: an altered {kind} example at manual.md:{ex.line} "
                            "still passes")
    for f in skipped + failures:
        print(f)
    by_kind = {}
    for ex in examples:
        by_kind[ex.kind] = by_kind.get(ex.kind, 0) + 1
    counts = ", ".join(f"{n} {k}" for k, n in sorted(by_kind.items()))
    print(f"{len(examples)} examples ({counts}; {len(skipped)} skipped), mnemonic table, "
          f"self-test of {len(passed)} kinds: "
          f"{len(failures)} failure(s)")
    needs = {}
    for f in failures:
        m = re.search(r"needs issue ([\d a-z]+)\)", f.split("\n")[0])
        key = f"issue {m.group(1)}" if m else "no open issue"
        needs[key] = needs.get(key, 0) + 1
    if failures:
        print("failures by the issue they depend on: " +
              ", ".join(f"{k}: {n}" for k, n in sorted(needs.items())))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
