# Compares two S-record images address by address: the reference (first file) and
# tilk's (second file); the third file, tilk's listing, names the statement of a bad byte.
#   awk -v status=N -f srec.awk -f refcmp.awk REF.s19 TILK.s19 TILK.lst

FILENAME == ARGV[1] { nref += srec_line($0, "r"); next }
FILENAME == ARGV[2] { ntilk += srec_line($0, "t"); next }

# listing lines begin with the statement's address
/^[0-9a-f][0-9a-f][0-9a-f][0-9a-f] / { LST[++nl] = $0; LA[nl] = hex(substr($0, 1, 4)) }

function where(a,    i, best) {
    best = 0
    for (i = 1; i <= nl; i++) if (LA[i] <= a && (!best || LA[i] >= LA[best])) best = i
    return best ? LST[best] : "?"
}

function check(a,    r, t) {
    r = (("r", a) in MEM) ? MEM["r", a] : "--"
    t = (("t", a) in MEM) ? MEM["t", a] : "--"
    if (r == t) return
    if (++nbad <= 40) printf "%04X: reference %s, tilk %s   %s\n", a, r, t, where(a)
}

END {
    for (a = 0; a < 65536; a++) check(a)
    if (nbad > 40) print "... " nbad - 40 " more"
    printf "%d reference bytes, %d tilk bytes, %d addresses differ\n", nref, ntilk, nbad
    exit (nbad || status || !nref) ? 1 : 0
}
