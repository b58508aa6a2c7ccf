#!/usr/bin/env python3
"""Checks that every message tilk can print has an entry in the manual's "Messages" chapter.

    check_messages.py SRC_DIR MANUAL

A message is a string literal handed to a report: error, warn, fatal, fatal_at, op_error,
warn_value, report_terminal, note_at or any function whose name holds error, warn, fatal or
note (directly, through strf, or as either branch of a ?:), and the option messages written with std::printf outside the usage text. A literal
joined to a value with + stands for its beginning. A printf conversion (%s, %d, %lld, %c,
%.*s, $%04X ...) stands for any text.

An entry is a **bold** span, a "quoted" span or a `code` span of the chapter; a message has
one when the two read alike, a conversion or a %s of the entry standing for any text, and
a code span may begin with the place (`tilk: fatal: ` or `FILE:LINE: note: `). A new
message then only needs its entry, with its cause and remedy, under its kind.

The script checks itself first: a message it makes up must be found missing.
"""

import os
import re
import sys

REPORTERS = ("error", "warn", "fatal", "fatal_at", "op_error", "warn_value", "report_terminal",
             "note_at")
# A report under a new name is found too: any function whose name holds error, warn, fatal
# or note (ide_error, warn_once ...).
CALL = re.compile(r"(?<![\w.>:])(" + "|".join(REPORTERS) +
                  r"|std::printf|[a-z_]*(?:error|warn|fatal|note)[a-z_]*)\s*\(")
LITERAL = re.compile(r'"((?:[^"\\]|\\.)*)"')
CONVERSION = re.compile(r"%[-+ #0]*(?:\d+|\*)?(?:\.(?:\d+|\*))?(?:hh|h|ll|l|z|j|t)?[diouxXcsfeg]")
DEFINITION = re.compile(r"(?:void|int|bool|auto|static)\s+$")


def strip_comments(text):
    """The code without // and /* */ comments, string literals kept."""
    out, i, n = [], 0, len(text)
    while i < n:
        c = text[i]
        if c == '"' or c == "'":
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            out.append(text[i:j + 1])
            i = j + 1
        elif text.startswith("//", i):
            i = text.find("\n", i)
            i = n if i < 0 else i
        elif text.startswith("/*", i):
            i = text.find("*/", i + 2)
            i = n if i < 0 else i + 2
        else:
            out.append(c)
            i += 1
    return "".join(out)


def call_arguments(text, start):
    """The text between the parenthesis at start and its match."""
    depth, i = 0, start
    while i < len(text):
        c = text[i]
        if c == '"' or c == "'":
            j = i + 1
            while j < len(text) and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            i = j + 1
            continue
        if c == "(":
            depth += 1
        elif c == ")":
            depth -= 1
            if depth == 0:
                return text[start + 1:i]
        i += 1
    return text[start + 1:]


def unescape(s):
    return s.replace('\\"', '"').replace("\\\\", "\\").replace("\\n", "\n").replace("\\t", "\t")


def messages_in(args):
    """(text, open_end) for each message literal among the arguments of one report."""
    found = []
    # Adjacent literals are one text.
    args = re.sub(r'"\s*\n?\s*"', "", args)
    for m in LITERAL.finditer(args):
        text = unescape(m.group(1)).strip("\n")
        if " " not in text.strip() or not re.search(r"[A-Za-z]", text):
            continue  # a kind ("note"), an extension, a separator: no message
        joined = re.match(r"\s*\+", args[m.end():]) is not None
        found.append((text, joined))
    return found


def without_usage_text(code):
    """The code without the body of usage(): its lines are the help text, not messages."""
    m = re.search(r"\bvoid usage\(\)\s*\{", code)
    if not m:
        return code
    depth, i = 0, m.end() - 1
    while i < len(code):
        if code[i] == "{":
            depth += 1
        elif code[i] == "}":
            depth -= 1
            if depth == 0:
                return code[:m.start()] + code[i + 1:]
        i += 1
    return code


def code_messages(src_dir):
    result = {}
    for name in sorted(os.listdir(src_dir)):
        if not name.endswith((".cpp", ".h")):
            continue
        with open(os.path.join(src_dir, name), encoding="utf-8", errors="replace") as f:
            code = without_usage_text(strip_comments(f.read()))
        for m in CALL.finditer(code):
            line_start = code.rfind("\n", 0, m.start()) + 1
            if DEFINITION.search(code[line_start:m.start()]):
                continue  # the report's own definition or declaration
            args = call_arguments(code, m.end() - 1)
            line = code.count("\n", 0, m.start()) + 1
            for text, joined in messages_in(args):
                result.setdefault((text, joined), f"{name}:{line}")
    return result


def chapter(manual_text):
    m = re.search(r"^## Messages\s*$(.*?)(?=^## |\Z)", manual_text, re.M | re.S)
    if not m:
        raise SystemExit("the manual has no \"## Messages\" chapter")
    return m.group(1)


def manual_entries(text):
    # Examples are no entries, and their quotes would pair with those of the text.
    text = re.sub(r"^(```+|~~~+).*?^\1\s*$", "", text, flags=re.M | re.S)
    flat = re.sub(r"\s+", " ", text)
    entries = set()
    for pattern in (r"`([^`]+)`", r"\*\*(.+?)\*\*", r'"([^"]+)"'):
        for m in re.finditer(pattern, flat):
            entries.add(m.group(1).strip())
        flat = re.sub(pattern, " ", flat)  # a code span's quotes are its own
    return entries


def wildcard(text, convert):
    """A regular expression of text, each conversion (or each %s) standing for any text."""
    out, at = [], 0
    for m in convert.finditer(text):
        out.append(re.escape(text[at:m.start()]))
        out.append(".+?")
        at = m.end()
    out.append(re.escape(text[at:]))
    return "".join(out)


PLACE = re.compile(r"^(?:tilk|[^\s:]+:(?:\d+|LINE|N)):\s+(?:error|warning|fatal|note):\s+")


def has_entry(text, joined, entries):
    flat = re.sub(r"\s+", " ", text)
    code_re = re.compile(wildcard(flat, CONVERSION) + (".*" if joined else "") + r"\Z", re.S)
    for entry in entries:
        for e in {entry, PLACE.sub("", entry)}:
            if code_re.match(e):
                return True
            # An entry that is mostly placeholders (`MESSAGE`) names no message.
            holes = re.compile(r"%s|\b[A-Z]{4,}\b")
            if len(holes.sub("", e).strip()) < 8:
                continue
            if re.compile(wildcard(e, holes) + r"\Z").match(flat):
                return True
    return False


def missing(messages, entries):
    return [(where, text) for (text, joined), where in sorted(messages.items(), key=lambda x: x[1])
            if not has_entry(text, joined, entries)]


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    src_dir, manual = sys.argv[1], sys.argv[2]
    with open(manual, encoding="utf-8") as f:
        entries = manual_entries(chapter(f.read()))
    messages = code_messages(src_dir)
    if len(messages) < 50:
        raise SystemExit(f"only {len(messages)} messages found in {src_dir}: the scan is broken")
    # A made-up message must be missing, and a known one found, or this test is worthless.
    probe = {("Frobnicated %s beyond repair.", False): "probe"}
    if not missing(probe, entries):
        raise SystemExit("a made-up message was found in the manual: the match is too loose")
    if missing({("Unknown mnemonic: %s", False): "probe"}, entries):
        raise SystemExit("\"Unknown mnemonic: %s\" was not found: the manual scan is broken")
    gaps = missing(messages, entries)
    for where, text in gaps:
        print(f"{where}: no entry in the manual's Messages chapter: {text!r}")
    print(f"{len(messages)} messages, {len(gaps)} without an entry")
    return 1 if gaps else 0


if __name__ == "__main__":
    sys.exit(main())
