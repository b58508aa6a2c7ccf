* One column for the source on every line: the cycle columns are as wide on a directive's
* line as on an instruction's, the total keeps six digits, and the expansion mark has the
* column before the source to itself, even beside a sixth byte.
six     macro
        fcb     1,2,3,4,5,\1
        emacs   $1000
        endm
x10     macro
        \1
        \1
        \1
        \1
        \1
        \1
        \1
        \1
        \1
        \1
        endm
em      macro
        emacs   $1000
        endm
x1e2    macro
        x10     em
        endm
x1e3    macro
        x10     x1e2
        endm
x1e4    macro
        x10     x1e3
        endm
x1e5    macro
        x10     x1e4
        endm
x1e6    macro
        x10     x1e5
        endm
        org     $1000
        OPT     C
        nop
here    six     $2C
        opt     nol
        x1e6
        opt     l
        emacs   $1000
        rts
        opt     NOC
        nop
