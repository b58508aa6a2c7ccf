ê* Every mnemonic of the instruction table in the forms it accepts.
        org     $1000
        opt     c
        loc
        aba
next`
        loc
        abx
next`
        loc
        aby
next`
        loc
        adca    #$12
        adca    $12
        adca    $1234
        adca    5,x
        adca    -17,y
        adca    [d,sp]
next`
        loc
        adcb    #$12
        adcb    $12
        adcb    $1234
        adcb    5,x
        adcb    -17,y
        adcb    [d,sp]
next`
        loc
        adda    #$12
        adda    $12
        adda    $1234
        adda    5,x
        adda    -17,y
        adda    [d,sp]
next`
        loc
        addb    #$12
        addb    $12
        addb    $1234
        addb    5,x
        addb    -17,y
        addb    [d,sp]
next`
        loc
        addd    #$1234
        addd    $12
        addd    $1234
        addd    255,sp
        addd    [1000,pc]
next`
        loc
        anda    #$12
        anda    $12
        anda    $1234
        anda    5,x
        anda    -17,y
        anda    [d,sp]
next`
        loc
        andb    #$12
        andb    $12
        andb    $1234
        andb    5,x
        andb    -17,y
        andb    [d,sp]
next`
        loc
        andcc   #$FE
next`
        loc
        asl     $1000
        asl     0,x
        asl     1,-sp
next`
        loc
        asla
next`
        loc
        aslb
next`
        loc
        asld
next`
        loc
        asr     $1000
        asr     0,x
        asr     1,-sp
next`
        loc
        asra
next`
        loc
        asrb
next`
        loc
        bcc     *
        bcc     next`
next`
        loc
        bclr    $50,#$01
        bclr    $1000,#$80
        bclr    5,x,#$01
next`
        loc
        bcs     *
        bcs     next`
next`
        loc
        beq     *
        beq     next`
next`
        loc
        bge     *
        bge     next`
next`
        loc
        bgnd
next`
        loc
        bgt     *
        bgt     next`
next`
        loc
        bhi     *
        bhi     next`
next`
        loc
        bhs     *
        bhs     next`
next`
        loc
        bita    #$12
        bita    $12
        bita    $1234
        bita    5,x
        bita    -17,y
        bita    [d,sp]
next`
        loc
        bitb    #$12
        bitb    $12
        bitb    $1234
        bitb    5,x
        bitb    -17,y
        bitb    [d,sp]
next`
        loc
        bkgnd
next`
        loc
        ble     *
        ble     next`
next`
        loc
        blo     *
        blo     next`
next`
        loc
        bls     *
        bls     next`
next`
        loc
        blt     *
        blt     next`
next`
        loc
        bmi     *
        bmi     next`
next`
        loc
        bne     *
        bne     next`
next`
        loc
        bpl     *
        bpl     next`
next`
        loc
        bra     *
        bra     next`
next`
        loc
        brclr   $50,#1,*
        brclr   $1000,#$80,*
        brclr   5,x,#1,*
next`
        loc
        brn     *
        brn     next`
next`
        loc
        brset   $50,#1,*
        brset   $1000,#$80,*
        brset   5,x,#1,*
next`
        loc
        bset    $50,#$01
        bset    $1000,#$80
        bset    5,x,#$01
next`
        loc
        bsr     *
        bsr     next`
next`
        loc
        bvc     *
        bvc     next`
next`
        loc
        bvs     *
        bvs     next`
next`
        loc
        call    $8000,3
        call    0,x,3
        call    [d,x]
next`
        loc
        cba
next`
        loc
        cbnz    a,*
        cbnz    d,next`
next`
        loc
        clc
next`
        loc
        cli
next`
        loc
        clr     $1000
        clr     0,x
        clr     1,-sp
next`
        loc
        clra
next`
        loc
        clrb
next`
        loc
        clv
next`
        loc
        cmpa    #$12
        cmpa    $12
        cmpa    $1234
        cmpa    5,x
        cmpa    -17,y
        cmpa    [d,sp]
next`
        loc
        cmpb    #$12
        cmpb    $12
        cmpb    $1234
        cmpb    5,x
        cmpb    -17,y
        cmpb    [d,sp]
next`
        loc
        cmpd    #$1234
        cmpd    $12
        cmpd    $1234
        cmpd    255,sp
        cmpd    [1000,pc]
next`
        loc
        cmps    #$1234
        cmps    $12
        cmps    $1234
        cmps    255,sp
        cmps    [1000,pc]
next`
        loc
        cmpx    #$1234
        cmpx    $12
        cmpx    $1234
        cmpx    255,sp
        cmpx    [1000,pc]
next`
        loc
        cmpy    #$1234
        cmpy    $12
        cmpy    $1234
        cmpy    255,sp
        cmpy    [1000,pc]
next`
        loc
        com     $1000
        com     0,x
        com     1,-sp
next`
        loc
        coma
next`
        loc
        comb
next`
        loc
        cpd     #$1234
        cpd     $12
        cpd     $1234
        cpd     255,sp
        cpd     [1000,pc]
next`
        loc
        cps     #$1234
        cps     $12
        cps     $1234
        cps     255,sp
        cps     [1000,pc]
next`
        loc
        cpx     #$1234
        cpx     $12
        cpx     $1234
        cpx     255,sp
        cpx     [1000,pc]
next`
        loc
        cpy     #$1234
        cpy     $12
        cpy     $1234
        cpy     255,sp
        cpy     [1000,pc]
next`
        loc
        daa
next`
        loc
        dbeq    a,*
        dbeq    d,next`
next`
        loc
        dbne    a,*
        dbne    d,next`
next`
        loc
        dec     $1000
        dec     0,x
        dec     1,-sp
next`
        loc
        deca
next`
        loc
        decb
next`
        loc
        des
next`
        loc
        dex
next`
        loc
        dey
next`
        loc
        ediv
next`
        loc
        edivs
next`
        loc
        emacs   $1000
next`
        loc
        emaxd   0,x
next`
        loc
        emaxm   0,x
next`
        loc
        emind   0,x
next`
        loc
        eminm   0,x
next`
        loc
        emul
next`
        loc
        emuls
next`
        loc
        eora    #$12
        eora    $12
        eora    $1234
        eora    5,x
        eora    -17,y
        eora    [d,sp]
next`
        loc
        eorb    #$12
        eorb    $12
        eorb    $1234
        eorb    5,x
        eorb    -17,y
        eorb    [d,sp]
next`
        loc
        etbl    a,x
        etbl    -16,y
next`
        loc
        exg     a,b
        exg     x,d
next`
        loc
        fdiv
next`
        loc
        ibeq    a,*
        ibeq    d,next`
next`
        loc
        ibne    a,*
        ibne    d,next`
next`
        loc
        idiv
next`
        loc
        idivs
next`
        loc
        inc     $1000
        inc     0,x
        inc     1,-sp
next`
        loc
        inca
next`
        loc
        incb
next`
        loc
        ins
next`
        loc
        inx
next`
        loc
        iny
next`
        loc
        jmp     $1000
        jmp     0,x
        jmp     1,-sp
next`
        loc
        jsr     $12
        jsr     $1234
        jsr     0,x
next`
        loc
        lbcc    *
next`
        loc
        lbcs    *
next`
        loc
        lbeq    *
next`
        loc
        lbge    *
next`
        loc
        lbgt    *
next`
        loc
        lbhi    *
next`
        loc
        lbhs    *
next`
        loc
        lble    *
next`
        loc
        lblo    *
next`
        loc
        lbls    *
next`
        loc
        lblt    *
next`
        loc
        lbmi    *
next`
        loc
        lbne    *
next`
        loc
        lbpl    *
next`
        loc
        lbra    *
next`
        loc
        lbrn    *
next`
        loc
        lbsr    *
        lbsr    next`
next`
        loc
        lbvc    *
next`
        loc
        lbvs    *
next`
        loc
        lda     #$12
        lda     $12
        lda     $1234
        lda     5,x
        lda     -17,y
        lda     [d,sp]
next`
        loc
        ldaa    #$12
        ldaa    $12
        ldaa    $1234
        ldaa    5,x
        ldaa    -17,y
        ldaa    [d,sp]
next`
        loc
        ldab    #$12
        ldab    $12
        ldab    $1234
        ldab    5,x
        ldab    -17,y
        ldab    [d,sp]
next`
        loc
        ldad    #$1234
        ldad    $12
        ldad    $1234
        ldad    255,sp
        ldad    [1000,pc]
next`
        loc
        ldb     #$12
        ldb     $12
        ldb     $1234
        ldb     5,x
        ldb     -17,y
        ldb     [d,sp]
next`
        loc
        ldd     #$1234
        ldd     $12
        ldd     $1234
        ldd     255,sp
        ldd     [1000,pc]
next`
        loc
        lds     #$1234
        lds     $12
        lds     $1234
        lds     255,sp
        lds     [1000,pc]
next`
        loc
        ldx     #$1234
        ldx     $12
        ldx     $1234
        ldx     255,sp
        ldx     [1000,pc]
next`
        loc
        ldy     #$1234
        ldy     $12
        ldy     $1234
        ldy     255,sp
        ldy     [1000,pc]
next`
        loc
        leas    5,x
        leas    a,y
        leas    2,x+
next`
        loc
        leax    5,x
        leax    a,y
        leax    2,x+
next`
        loc
        leay    5,x
        leay    a,y
        leay    2,x+
next`
        loc
        lsl     $1000
        lsl     0,x
        lsl     1,-sp
next`
        loc
        lsla
next`
        loc
        lslb
next`
        loc
        lsld
next`
        loc
        lsr     $1000
        lsr     0,x
        lsr     1,-sp
next`
        loc
        lsra
next`
        loc
        lsrb
next`
        loc
        lsrd
next`
        loc
        maxa    0,x
next`
        loc
        maxm    0,x
next`
        loc
        mem
next`
        loc
        mina    0,x
next`
        loc
        minm    0,x
next`
        loc
        movb    #$12,$1000
        movb    #$12,2,x
        movb    $1000,$2000
        movb    $1000,2,x
        movb    2,x,$1000
        movb    1,x,2,y
next`
        loc
        movw    #$1234,$1000
        movw    #$1234,2,x
        movw    $1000,$2000
        movw    $1000,2,x
        movw    2,x,$1000
        movw    1,x,2,y
next`
        loc
        mul
next`
        loc
        neg     $1000
        neg     0,x
        neg     1,-sp
next`
        loc
        nega
next`
        loc
        negb
next`
        loc
        nop
next`
        loc
        ora     #$12
        ora     $12
        ora     $1234
        ora     5,x
        ora     -17,y
        ora     [d,sp]
next`
        loc
        oraa    #$12
        oraa    $12
        oraa    $1234
        oraa    5,x
        oraa    -17,y
        oraa    [d,sp]
next`
        loc
        orab    #$12
        orab    $12
        orab    $1234
        orab    5,x
        orab    -17,y
        orab    [d,sp]
next`
        loc
        orb     #$12
        orb     $12
        orb     $1234
        orb     5,x
        orb     -17,y
        orb     [d,sp]
next`
        loc
        orcc    #$FE
next`
        loc
        psha
next`
        loc
        pshb
next`
        loc
        pshbyte #$12
        pshbyte $1000
        pshbyte 2,x
next`
        loc
        pshc
next`
        loc
        pshd
next`
        loc
        pshword #$1234
        pshword $1000
        pshword 2,x
next`
        loc
        pshx
next`
        loc
        pshy
next`
        loc
        pula
next`
        loc
        pulb
next`
        loc
        pulbyte $1000
        pulbyte 2,x
next`
        loc
        pulc
next`
        loc
        puld
next`
        loc
        pulword $1000
        pulword 2,x
next`
        loc
        pulx
next`
        loc
        puly
next`
        loc
        rev
next`
        loc
        revw
next`
        loc
        rol     $1000
        rol     0,x
        rol     1,-sp
next`
        loc
        rola
next`
        loc
        rolb
next`
        loc
        ror     $1000
        ror     0,x
        ror     1,-sp
next`
        loc
        rora
next`
        loc
        rorb
next`
        loc
        rtc
next`
        loc
        rti
next`
        loc
        rts
next`
        loc
        sba
next`
        loc
        sbca    #$12
        sbca    $12
        sbca    $1234
        sbca    5,x
        sbca    -17,y
        sbca    [d,sp]
next`
        loc
        sbcb    #$12
        sbcb    $12
        sbcb    $1234
        sbcb    5,x
        sbcb    -17,y
        sbcb    [d,sp]
next`
        loc
        sec
next`
        loc
        sei
next`
        loc
        sev
next`
        loc
        sex     a,d
        sex     b,x
next`
        loc
        sta     $12
        sta     $1234
        sta     0,x
        sta     b,y
next`
        loc
        staa    $12
        staa    $1234
        staa    0,x
        staa    b,y
next`
        loc
        stab    $12
        stab    $1234
        stab    0,x
        stab    b,y
next`
        loc
        stad    $12
        stad    $1234
        stad    0,x
        stad    b,y
next`
        loc
        stb     $12
        stb     $1234
        stb     0,x
        stb     b,y
next`
        loc
        std     $12
        std     $1234
        std     0,x
        std     b,y
next`
        loc
        stop
next`
        loc
        sts     $12
        sts     $1234
        sts     0,x
        sts     b,y
next`
        loc
        stx     $12
        stx     $1234
        stx     0,x
        stx     b,y
next`
        loc
        sty     $12
        sty     $1234
        sty     0,x
        sty     b,y
next`
        loc
        suba    #$12
        suba    $12
        suba    $1234
        suba    5,x
        suba    -17,y
        suba    [d,sp]
next`
        loc
        subb    #$12
        subb    $12
        subb    $1234
        subb    5,x
        subb    -17,y
        subb    [d,sp]
next`
        loc
        subd    #$1234
        subd    $12
        subd    $1234
        subd    255,sp
        subd    [1000,pc]
next`
        loc
        swi
next`
        loc
        swpb    d
next`
        loc
        tab
next`
        loc
        tap
next`
        loc
        tba
next`
        loc
        tbeq    a,*
        tbeq    d,next`
next`
        loc
        tbl     a,x
        tbl     -16,y
next`
        loc
        tbne    a,*
        tbne    d,next`
next`
        loc
        tfr     a,b
        tfr     x,y
        tfr     ccr,a
        tfr     tmp3,x
next`
        loc
        tpa
next`
        loc
        trap    $30
        trap    $FF
next`
        loc
        tst     $1000
        tst     0,x
        tst     1,-sp
next`
        loc
        tsta
next`
        loc
        tstb
next`
        loc
        tsx
next`
        loc
        tsy
next`
        loc
        txs
next`
        loc
        tys
next`
        loc
        wai
next`
        loc
        wav
next`
        loc
        wavr
next`
        loc
        xgdx
next`
        loc
        xgdy
next`
