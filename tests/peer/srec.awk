# S-record reading shared by the peer checks.

function hex(h,    i, v) {
    v = 0
    h = toupper(h)
    for (i = 1; i <= length(h); i++) v = v * 16 + index("0123456789ABCDEF", substr(h, i, 1)) - 1
    return v
}

# Adds the data bytes of one S1/S2/S3 line to MEM[key, address] (two lower-case hex digits).
# Returns the number of bytes taken.
function srec_line(line, key,    t, alen, cnt, addr, n, i) {
    sub(/\r$/, "", line)
    t = substr(line, 1, 2)
    if (t == "S1") alen = 4
    else if (t == "S2") alen = 6
    else if (t == "S3") alen = 8
    else return 0
    cnt = hex(substr(line, 3, 2))
    addr = hex(substr(line, 5, alen))
    n = cnt - alen / 2 - 1
    for (i = 0; i < n; i++) MEM[key, addr + i] = tolower(substr(line, 5 + alen + 2 * i, 2))
    return n
}
