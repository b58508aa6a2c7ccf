# Expands cases.txt into one tilk source and one gas source per chunk, each case at
# address 8*k of its chunk (k = its number in the chunk), and an index of the cases.
#   awk -v out=DIR -f render.awk cases.txt cases.txt
# (read twice: the gas spellings first, wherever they stand in the file)
# Writes DIR/tilk_C.asm, DIR/gas_C.s and DIR/index, whose tab-separated fields are:
# chunk, k, kind (case or solo), mnemonic, tilk operand, gas statement.
# 8 bytes hold the longest instruction; 8000 cases stay inside 64K.

BEGIN {
    STRIDE = 8
    CHUNK = 8000
    ncase = 0
    FS = "[ \t]+"
}

function die(msg) {
    printf "cases.txt:%d: %s\n", NR, msg > "/dev/stderr"
    bad = 1
    exit 2
}

# All expansions of pattern p into EX[1..EXn]; sets are already expanded.
function expand(p,    qn, s, name, pre, post, k) {
    qn = 1
    Q[1] = p
    EXn = 0
    while (qn > 0) {
        s = Q[qn--]
        if (match(s, /\{[A-Za-z0-9_]+\}/)) {
            name = substr(s, RSTART + 1, RLENGTH - 2)
            pre = substr(s, 1, RSTART - 1)
            post = substr(s, RSTART + RLENGTH)
            if (!(name in SETN)) die("unknown set " name)
            for (k = SETN[name]; k >= 1; k--) Q[++qn] = pre SET[name, k] post
        } else {
            EX[++EXn] = s
        }
    }
}

# (A|B) -> A for tilk (side 1), B for gas (side 2).
function pick(s, side,    r, inner, bar) {
    r = ""
    while (match(s, /\([^()|]*\|[^()|]*\)/)) {
        inner = substr(s, RSTART + 1, RLENGTH - 2)
        bar = index(inner, "|")
        r = r substr(s, 1, RSTART - 1) (side == 1 ? substr(inner, 1, bar - 1) : substr(inner, bar + 1))
        s = substr(s, RSTART + RLENGTH)
    }
    return r s
}

function hexval(h,    i, v) {
    v = 0
    h = toupper(h)
    for (i = 1; i <= length(h); i++) v = v * 16 + index("0123456789ABCDEF", substr(h, i, 1)) - 1
    return v
}

function tilk_operand(s) {
    s = pick(s, 1)
    gsub(/!/, "", s)
    return s
}

# Neutral operand to gas syntax; label is the case's own label, for *.
function gas_operand(s, label,    r, v) {
    s = pick(s, 2)
    gsub(/\*/, label, s)
    # <$hhhh: direct page with the low byte
    while (match(s, /<\$[0-9A-Fa-f]+/)) {
        v = hexval(substr(s, RSTART + 2, RLENGTH - 2)) % 256
        s = substr(s, 1, RSTART - 1) sprintf("*0x%02X", v) substr(s, RSTART + RLENGTH)
    }
    gsub(/>/, "", s)
    gsub(/!/, "*", s)
    gsub(/\$/, "0x", s)
    return s
}

function gas_statement(mn, opnd, label,    t, g) {
    g = gas_operand(opnd, label)
    if (!(mn in GAS)) return mn (g == "" ? "" : " " g)
    t = GAS[mn]
    if (index(t, "%")) {
        sub(/%/, g, t)
        return t
    }
    if (index(t, " ")) return t
    return t (g == "" ? "" : " " g)
}

function add_case(kind, mn, opnd,    c, k, g, label) {
    c = int(ncase / CHUNK)
    k = ncase % CHUNK
    ncase++
    label = "C" k
    if (k == 0) {
        TF = out "/tilk_" c ".asm"
        GF = out "/gas_" c ".s"
        nchunks = c + 1
    }
    printf "        org     $%04X\n        %s %s\n", k * STRIDE, mn, tilk_operand(opnd) > TF
    # three lines per case, so that a gas message's line number gives the case
    g = kind == "solo" ? "-" : gas_statement(mn, opnd, label)
    printf "        .org    0x%04x\n%s:     %s\nE%d:\n", k * STRIDE, label,
        g == "-" ? "" : g, k > GF
    printf "%d\t%d\t%s\t%s\t%s\t%s\n", c, k, kind, mn, tilk_operand(opnd), g > (out "/index")
}

/^[ \t]*#/ || /^[ \t]*$/ { next }

FNR == NR {
    if ($1 == "gas") {
        t = $0
        sub(/^[ \t]*gas[ \t]+[^ \t]+[ \t]+/, "", t)
        GAS[$2] = t
    }
    next
}

$1 == "set" {
    name = $2
    if (name in SETN) die("set " name " defined twice")
    SETN[name] = 0
    for (i = 3; i <= NF; i++) {
        if ($i == "") continue
        expand($i)
        for (j = 1; j <= EXn; j++) SET[name, ++SETN[name]] = EX[j]
    }
    next
}

$1 == "gas" || $1 == "canon" { next }

$1 == "case" || $1 == "solo" {
    colon = 0
    for (i = 2; i <= NF; i++) if ($i == ":") { colon = i; break }
    if (!colon) die("missing ' : '")
    for (m = 2; m < colon; m++) {
        if (colon == NF || (colon == NF - 1 && $NF == "")) {
            add_case($1, $m, "")
            continue
        }
        for (i = colon + 1; i <= NF; i++) {
            if ($i == "") continue
            expand($i)
            for (j = 1; j <= EXn; j++) add_case($1, $m, EX[j])
        }
    }
    next
}

{ die("cannot read: " $0) }

END {
    if (bad) exit 2
    print nchunks > (out "/chunks")
}
