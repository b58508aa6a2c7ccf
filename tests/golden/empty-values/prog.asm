* An operand or item that should hold a value and is empty is an error, never 0.
        org     $1000
        ldaa    #
        ldaa
        bra
        jmp
        ds.b
        rmb
X       equ
        ldaa    #$
        ldab    #%
        ldaa    #@
        ldaa    #'
        ldaa    label+
        fcb     1,,2
        fdb     1,,2
        fcb     ,1
        org
* The last item of a data list, when empty, keeps its 0 (the original design), with a warning.
        org     $1100
        fcb     7,
        fcb     1,2,3,
        fdb     1,
        fdb
        fcb
label   rts
