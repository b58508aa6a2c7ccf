"* Every message of the instruction encoders, with the bytes kept in both passes.
        andcc   $FE
        leax    5
        maxa    5
        clr     #1
        emacs   #1
        trap    5,x
        trap    $3A
        staa    #5
        jsr     #1
        ldaa    [5,x
        ldaa    1,+x+
        ldaa    [a,x]
        ldaa    5 x
        ldaa    5,q
        ldaa    2,+pc
        ldaa    2,pc-
        ldaa    9,x+
        ldaa    [2,x+]
        movb    16,x,$1000
        ldaa    <300,x
        ldaa    a,x+
        tfr     a,s
        tfr     cx,a
        tfr     ab,x
        tfr     a,t3
        tfr     t2,a
        tfr     #1,a
        tap     #1
        sex     a,b
        swpb    a
        tfr     q,a
        tfr
        movb    1,x,2,y,3,x
        bset    $50,#1 extra
        bset    $50,#1,2
        tbl     5
        ldaa    ',x
