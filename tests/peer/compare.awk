# Judges every case of the index made by render.awk:
#  - tilk's bytes (from its S-records, the run of bytes at the case's address) must equal
#    gas's (from its S-records, between the case's two labels), for "case" lines;
#  - objdump's mnemonic at the case's address in tilk's S-records must be the case's
#    mnemonic, both names taken through the canon lines of cases.txt;
#  - neither assembler may report anything about the case, not even a warning.
#   awk -f srec.awk -f compare.awk cases.txt DIR/index DIR/<per chunk files>...
# Per chunk C: tilk_C.s19, tilk_C.lst, tilk_C.dis (objdump), gas_C.s19, gas_C.nm, gas_C.err.

BEGIN {
    STRIDE = 8
    MAXSHOW = 60
}

function chunk_of(f) {
    match(f, /_[0-9]+\.[a-z0-9]+$/)
    return substr(f, RSTART + 1, index(substr(f, RSTART + 1), ".") - 1) + 0
}

function canon(m) { return (m in CANON) ? CANON[m] : m }

function note(c, k, msg,    old) {
    old = ((c, k) in NOTE) ? NOTE[c, k] "; " : ""
    NOTE[c, k] = old msg
}

function show(msg) {
    if (++shown <= MAXSHOW) print msg
}

FILENAME ~ /cases\.txt$/ {
    if ($1 == "canon") for (i = 2; i <= NF; i++) CANON[$i] = $2
    next
}

FILENAME ~ /\/index$/ {
    split($0, f, "\t")
    n++
    IC[n] = f[1]; IK[n] = f[2]; KIND[n] = f[3]; MN[n] = f[4]; TOP[n] = f[5]; GST[n] = f[6]
    next
}

FILENAME ~ /tilk_[0-9]+\.s19$/ { srec_line($0, "t" chunk_of(FILENAME)); next }
FILENAME ~ /gas_[0-9]+\.s19$/ { srec_line($0, "g" chunk_of(FILENAME)); next }

FILENAME ~ /gas_[0-9]+\.nm$/ {
    c = chunk_of(FILENAME)
    if ($3 ~ /^C[0-9]+$/) CA[c, substr($3, 2) + 0] = hex($1)
    if ($3 ~ /^E[0-9]+$/) EA[c, substr($3, 2) + 0] = hex($1)
    next
}

FILENAME ~ /tilk_[0-9]+\.dis$/ {
    if ($0 !~ /^ *[0-9a-f]+:\t/) next
    nf = split($0, f, "\t")
    if (nf < 3) next
    a = f[1]
    gsub(/[ :]/, "", a)
    DIS[chunk_of(FILENAME), hex(a)] = f[3]
    next
}

# gas: "gas_C.s:LINE: Error: ..." with three lines per case
FILENAME ~ /gas_[0-9]+\.err$/ {
    if (match($0, /\.s:[0-9]+: /)) {
        line = substr($0, RSTART + 3, RLENGTH - 5) + 0
        msg = "gas: " substr($0, RSTART + RLENGTH)
        note(chunk_of(FILENAME), int((line - 1) / 3), msg)
    }
    next
}

# tilk: "## Error -- message" (or a warning), then 'File "..."; line N'; two lines per case
FILENAME ~ /tilk_[0-9]+\.lst$/ {
    if ($0 ~ /^## /) {
        pending = $0
        sub(/^## /, "", pending)
    } else if (pending != "" && match($0, /; line [0-9]+/)) {
        line = substr($0, RSTART + 7) + 0
        msg = "tilk: " pending
        note(chunk_of(FILENAME), int((line - 1) / 2), msg)
        pending = ""
    }
    next
}

END {
    # messages first: an error in tilk's pass 1 leaves its whole chunk without bytes
    for (i = 1; i <= n; i++)
        if ((IC[i], IK[i]) in NOTE) show("FAIL " MN[i] " " TOP[i] ": " NOTE[IC[i], IK[i]])
    for (i = 1; i <= n; i++) {
        c = IC[i]; k = IK[i]; a = k * STRIDE
        tb = ""
        for (j = 0; j < STRIDE && (("t" c, a + j) in MEM); j++) tb = tb (j ? " " : "") MEM["t" c, a + j]
        what = MN[i] " " TOP[i]
        bad = (c, k) in NOTE
        if (KIND[i] == "case") {
            compared++
            gb = ""
            if (!((c, k) in CA) || !((c, k) in EA)) gb = "(no labels)"
            else for (j = CA[c, k]; j < EA[c, k]; j++) gb = gb (j > CA[c, k] ? " " : "") MEM["g" c, j]
            if (gb != tb) {
                show("FAIL " what ": tilk [" tb "] gas [" gb "] (gas: " GST[i] ")")
                bytefail++
                bad = 1
            }
        } else {
            solo++
        }
        d = ((c, a) in DIS) ? DIS[c, a] : "(nothing)"
        if (tb == "" || canon(d) != canon(MN[i])) {
            show("FAIL " what ": tilk [" tb "] disassembles as " d)
            disfail++
            bad = 1
        }
        failed += bad
    }
    if (shown > MAXSHOW) print "... " shown - MAXSHOW " more failure lines"
    printf "%d cases: %d compared with gas, %d tilk-only; %d with messages, %d byte mismatches, %d disassembly mismatches; %d failed\n",
        n, compared, solo, length(NOTE), bytefail, disfail, failed
    exit failed ? 1 : 0
}
