# Compares the memory images of two S-record files (the expected one first) and their S9
# addresses; exits 1 on any difference, or when fail was already set.
FNR == 1 { file++ }
/^S9/ { s9[file] = hex(substr($0, 5, 4)) }
{ srec_line($0, file) }
END {
    for (k in MEM) {
        split(k, part, SUBSEP)
        other = part[1] == 1 ? 2 : 1
        if (part[1] == 2 && (1, part[2]) in MEM) continue  # seen from the expected side
        if (!((other, part[2]) in MEM) || MEM[other, part[2]] != MEM[k]) {
            printf "byte at $%04X: expected %s, tilk %s\n", part[2],
                ((1, part[2]) in MEM) ? MEM[1, part[2]] : "none",
                ((2, part[2]) in MEM) ? MEM[2, part[2]] : "none"
            fail = 1
        }
    }
    if (s9[1] != s9[2]) {
        printf "S9 address: expected $%04X, tilk $%04X\n", s9[1], s9[2]
        fail = 1
    }
    exit fail
}
