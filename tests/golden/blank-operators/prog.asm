* In tilk's own dialect a blank ends the operand. A blank right after #, a sign or an
* operator leaves the value empty: an error.
        org     $1000
        ldaa    # 5
        andcc   # $FE
        ldaa    #- 1
        ldaa    #1+ 2
        ldd     #$10* 2
        ldaa    label+ 1
* A comment that starts with an operator and a term is the rest of a cut expression.
        ldaa    #1 + 2
        org     $1000 + $10
val     equ     1 + 2
        rmb     2 + 2
        zmb     2 + 1
        bra     * + 2
        ldaa    2,x +
        ldab    #4 * 4
        ldab    #8 / 2
        anda    #$FF & $0F
        oraa    #1 | 2
        ldaa    #1 -1
* Other comments stay quiet.
        ldaa    #1 -- one
        ldaa    #1 load one
* A blank after the comma of an indexed operand, before a register, joins the operand.
        leas    4, sp
        ldd     0, sp
        ldaa    2, x+
        staa    1, -sp
        ldaa    [5, x]
        jsr     [d, y]
        movw    2, x, 4, y
        bset    2, x, #1
        ldaa    ,x
label   rts
