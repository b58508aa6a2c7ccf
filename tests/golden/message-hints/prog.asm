* Each mistake below gets its report, and a note that says what was meant.
cur     equ     0
idx     equ     0
tbl000  equ     1
print   macro
        nop
        endm
        include "regs.inc"
        PRINT
        later
        tfr     a1,b
        sex     a1,x
        exg     a,q
        redef   cur,tbl,idx,2
later   macro
        nop
        endm
