; a comment line
* a star comment line
            XDEF Entry, Main   ; exported, nothing to link
            ABSENTRY Entry
Size        EQU   4            ; comment
            ORG   $1000
Entry:      LDAA  X            ; bare X
  Main:     LDAA  5, X
loop:       STAA  SP
            LDAB  Y ; b
            LDD   PC
            MOVB  #1, 2, Y
            MOVB  Y, X
            LEAX  2,X+
            TFR   X,Y
            DBNE  X,loop
            BSET  X,#$20
            BRCLR 3,Y,#1,loop
            LDAA  #(Size + 1)  ; blanks inside parentheses
            DC.B  1, 2, 3
            FCC   /a b;c/
            LDAA  #';'
            LDAA  #'a
            nop                ; done
            rts   return
