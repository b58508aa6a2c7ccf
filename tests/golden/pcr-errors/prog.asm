* The moves have no sym,pcr form; pcr takes a constant offset, no accumulator or sign.
        org     $1000
msg     fcb     1
        movb    #1,msg,pcr
        movw    #1,msg,pcr
        movb    msg,pcr,$1000
        movb    $1000,msg,pcr
        movw    msg,pcr,1,x
        movb    1,x,msg,PCR
        pshbyte msg,pcr
        pulword msg,pcr
        ldaa    a,pcr
        ldaa    [d,pcr]
        ldaa    1,+pcr
        ldaa    1,pcr-
