* Values that do not fit: the low bits are used, as before, and pass 2 says so.
        org     $1000
        ldaa    #$100
        ldab    #-300
        ldx     #$12345
        fdb     70000
        fcb     -1000
        fdb     %10000000000000000,@200000
* Once per line and value: the second -1000 says nothing, -2000 does.
        fcb     -1000,-1000,-2000
        fdb     70000,70000,$11170
* A value above 255 in fcb keeps its own warning, once from each pass.
        fcb     300
        fcb     70000
* An 8-bit operand of every kind.
        andcc   #$1FE
        bset    $50,#$100
        brclr   0,x,#-257,*
        call    $8000,$100
        movb    #$100,$1000
        movb    #$100,2,x
        pshbyte #$200
        ldaa    #70000
* A byte holds -128..255 and a word -32768..65535, whatever the arithmetic gave.
        ldaa    #-256
        fcb     -256,-129
        fdb     $FFFF+1,300*300
* None of these reports anything: they fit or are meant.
        ldaa    #255
        ldaa    #-128
        ldaa    #-1
        ldaa    #<$1234
        fcb     <300,<-1000,-128,255
        fdb     65535,$0000FFFF,-32768,$FFFF+1-1
        movw    #$1234,$1000
        ldd     #$FFFF
        call    $8000,<$100
        ldaa    <$1234
        ldaa    #'A'
        trap    $FF
