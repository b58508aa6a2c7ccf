¤        nop
dup     nop
dup     inx
1bad    nop
        frobnicate
        ldaaa
lone:
lone
