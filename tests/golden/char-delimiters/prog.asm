* Character constants of the characters that separate and end operands: , ; : # blank [
* Every instruction class and directive reads them as the character's code.
        org     $1000
* ','
        ldaa    #','
        ldab    ',',x
        ldaa    [',',x]
        ldaa    ','
        staa    ',',y
        ldd     #','
        jsr     ','
        inc     ',',x
        inc     ','
        leax    ',',sp
        emaxd   ',',x
        tbl     ','-',',x
        andcc   #','
        trap    ','+$20
        emacs   ','
        bra     *+2+','-','
        lbra    *+4+','-','
        dbne    a,*+3+','-','
        bset    ',',#','
        brset   ',',#',',*
        call    ',',#','
        movb    #',',$1000
        movb    #',',1,x
        movb    ',',$1000
        movb    ',',1,x
        movb    1,x,','
        movb    ','-',',x,1,y
        movw    #',',$1000
        pshbyte #','
        pulbyte ','
        fcb     ',',','
        fdb     ',',','
        fill    ',',2
        rmb     ','-','
        zmb     ','-','+1
comma   equ     ','
        redef   comma,','+1
#ifeq comma,','+1
        fcb     comma
#else
        fcb     0
#endif
* ';'
        ldaa    #';'
        ldab    ';',x
        ldaa    [';',x]
        ldaa    ';'
        staa    ';',y
        ldd     #';'
        jsr     ';'
        inc     ';',x
        inc     ';'
        leax    ';',sp
        emaxd   ';',x
        tbl     ';'-';',x
        andcc   #';'
        trap    ';'+$20
        emacs   ';'
        bra     *+2+';'-';'
        lbra    *+4+';'-';'
        dbne    a,*+3+';'-';'
        bset    ';',#';'
        brset   ';',#';',*
        call    ';',#';'
        movb    #';',$1000
        movb    #';',1,x
        movb    ';',$1000
        movb    ';',1,x
        movb    1,x,';'
        movb    ';'-';',x,1,y
        movw    #';',$1000
        pshbyte #';'
        pulbyte ';'
        fcb     ';',';'
        fdb     ';',';'
        fill    ';',2
        rmb     ';'-';'
        zmb     ';'-';'+1
semi    equ     ';'
        redef   semi,';'+1
#ifeq semi,';'+1
        fcb     semi
#else
        fcb     0
#endif
* ':'
        ldaa    #':'
        ldab    ':',x
        ldaa    [':',x]
        ldaa    ':'
        staa    ':',y
        ldd     #':'
        jsr     ':'
        inc     ':',x
        inc     ':'
        leax    ':',sp
        emaxd   ':',x
        tbl     ':'-':',x
        andcc   #':'
        trap    ':'+$20
        emacs   ':'
        bra     *+2+':'-':'
        lbra    *+4+':'-':'
        dbne    a,*+3+':'-':'
        bset    ':',#':'
        brset   ':',#':',*
        call    ':',#':'
        movb    #':',$1000
        movb    #':',1,x
        movb    ':',$1000
        movb    ':',1,x
        movb    1,x,':'
        movb    ':'-':',x,1,y
        movw    #':',$1000
        pshbyte #':'
        pulbyte ':'
        fcb     ':',':'
        fdb     ':',':'
        fill    ':',2
        rmb     ':'-':'
        zmb     ':'-':'+1
colon   equ     ':'
        redef   colon,':'+1
#ifeq colon,':'+1
        fcb     colon
#else
        fcb     0
#endif
* '#'
        ldaa    #'#'
        ldab    '#',x
        ldaa    ['#',x]
        ldaa    '#'
        staa    '#',y
        ldd     #'#'
        jsr     '#'
        inc     '#',x
        inc     '#'
        leax    '#',sp
        emaxd   '#',x
        tbl     '#'-'#',x
        andcc   #'#'
        trap    '#'+$20
        emacs   '#'
        bra     *+2+'#'-'#'
        lbra    *+4+'#'-'#'
        dbne    a,*+3+'#'-'#'
        bset    '#',#'#'
        brset   '#',#'#',*
        call    '#',#'#'
        movb    #'#',$1000
        movb    #'#',1,x
        movb    '#',$1000
        movb    '#',1,x
        movb    1,x,'#'
        movb    '#'-'#',x,1,y
        movw    #'#',$1000
        pshbyte #'#'
        pulbyte '#'
        fcb     '#','#'
        fdb     '#','#'
        fill    '#',2
        rmb     '#'-'#'
        zmb     '#'-'#'+1
hash    equ     '#'
        redef   hash,'#'+1
#ifeq hash,'#'+1
        fcb     hash
#else
        fcb     0
#endif
* ' '
        ldaa    #' '
        ldab    ' ',x
        ldaa    [' ',x]
        ldaa    ' '
        staa    ' ',y
        ldd     #' '
        jsr     ' '
        inc     ' ',x
        inc     ' '
        leax    ' ',sp
        emaxd   ' ',x
        tbl     ' '-' ',x
        andcc   #' '
        trap    ' '+$20
        emacs   ' '
        bra     *+2+' '-' '
        lbra    *+4+' '-' '
        dbne    a,*+3+' '-' '
        bset    ' ',#' '
        brset   ' ',#' ',*
        call    ' ',#' '
        movb    #' ',$1000
        movb    #' ',1,x
        movb    ' ',$1000
        movb    ' ',1,x
        movb    1,x,' '
        movb    ' '-' ',x,1,y
        movw    #' ',$1000
        pshbyte #' '
        pulbyte ' '
        fcb     ' ',' '
        fdb     ' ',' '
        fill    ' ',2
        rmb     ' '-' '
        zmb     ' '-' '+1
blank   equ     ' '
        redef   blank,' '+1
#ifeq blank,' '+1
        fcb     blank
#else
        fcb     0
#endif
* '['
        ldaa    #'['
        ldab    '[',x
        ldaa    ['[',x]
        ldaa    '['
        staa    '[',y
        ldd     #'['
        jsr     '['
        inc     '[',x
        inc     '['
        leax    '[',sp
        emaxd   '[',x
        tbl     '['-'[',x
        andcc   #'['
        trap    '['+$20
        emacs   '['
        bra     *+2+'['-'['
        lbra    *+4+'['-'['
        dbne    a,*+3+'['-'['
        bset    '[',#'['
        brset   '[',#'[',*
        call    '[',#'['
        movb    #'[',$1000
        movb    #'[',1,x
        movb    '[',$1000
        movb    '[',1,x
        movb    1,x,'['
        movb    '['-'[',x,1,y
        movw    #'[',$1000
        pshbyte #'['
        pulbyte '['
        fcb     '[','['
        fdb     '[','['
        fill    '[',2
        rmb     '['-'['
        zmb     '['-'['+1
brack   equ     '['
        redef   brack,'['+1
#ifeq brack,'['+1
        fcb     brack
#else
        fcb     0
#endif
