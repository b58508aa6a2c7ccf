* Nested calls, \@ in each expansion, forward references and local labels inside expansions.
wait    macro                   ; \1: the register, \2: the count
        ld\1    #\2
lp\@    dbne    \1,lp\@         ; one loop label per expansion
        endm

load    macro
        ldaa    \1              ; a forward reference: the long form in both passes
        ldab    \2
        endm

both    macro
        wait    x,\1
        load    \2,\3
l\@     bra     l\@             ; the outer expansion's own number
        wait    y,\1
        endm

local   macro
        loc
x`      bra     x`              ; local labels: a new block for each expansion
        endm

skip    macro                   ; mexit ends the expansion early
#ifdef \1
        mexit
#endif
        fcb     \2
        endm

YES     equ     1
bytes   macro
        fcb     \1
        endm

        org     $1000
        both    3,later,$44
        both    4,$45,later2
        load    later2,later
        local
        local
        skip    YES,1           ; defined: nothing
        skip    NO,2            ; undefined: one byte
        fcb     3
        bytes   300             ; a warning inside an expansion names the macro
here    nop                     ; no phasing error: every expansion kept its size
later   equ     $40
later2  equ     $41
