* A backslash at the end of a comment joins nothing: files in c:\temp\
        jsr     init
; the same after a semicolon in column 1 \
        inx
        nop     ; and after the semicolon of a statement c:\dos\
        dex
        ldaa    #1 in the comment field after the operand \
        iny
        fcb     1 ;\
        fcb     2
* A backslash that is not in a comment still joins.
        ldaa    \
#5
        fcb     1,\
2
        fcc     "a;\
 b"
        fcb     ';',\
3
        nop     \
                the operand field of nop holds this text
lab\
el      nop
init    rts
