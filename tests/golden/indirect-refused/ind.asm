* Instructions whose opcodes have no indirect indexed postbyte refuse a bracketed operand.
        org     $1000
        leax    [d,y]
        leay    [5,x]
        leas    [d,sp]
        bset    [d,x],#1
        bclr    [0,x],#1
        brclr   [5,x],#1,*
        brset   [d,y],#$80,*
        movb    #1,[d,x]
        movw    [d,x],2,y
        movb    0,x,[d,y]
        movb    $1000,[5,x]
        pshbyte [d,x]
        pulword [d,y]
        tbl     [d,x]
        etbl    [0,y]
        leax    [d,y
* These have the indirect forms.
        call    [d,x]
        jmp     [5,y]
        ldaa    [d,sp]
        maxa    [d,x]
