; The operand field runs to the semicolon: blanks inside it are no separators.
PORTAD0     EQU   $8F
Five        EQU   5
sum:        MACRO
            DC.B  \1 , \2
            ENDM
            ORG   $1000
loop:       LDAA  2 , X           ; around the comma
            LDAA  [ D , X ]       ; inside brackets
            LDAA  [ 2 , SP ]
            STD   -2 , SP         ; after a sign
            TFR   X ,Y
            EXG   A , B
            DBNE  X ,loop
            BRCLR 1,X , #%11, loop
            BRSET PORTAD0, #%100 ,loop
            MOVW  0,X , 0,Y
            MOVB  #1 , 2,X
            MOVW  2,X+ , 2,Y-     ; an increment is no operator
            BSET  $50 , #1
            CALL  $8000 , 3
            LDD   #(1 + 2) * 3
            LDD   #1 + 2
            LDAA  # Five          ; after the hash
            LDAA  # - 1
            LDAA  # ( Five * 2 )
            LDAA  Five , X
            LDAA  1 , X+
            LDAB  # % 101 | @ 7
            ADDA  # $ 10
            BRA   * + 2
            BRA   *               ; the location counter alone
            DC.B  1 ,2
            DC.B  "a", "b" , "c"
            DC.B  "AB"    ,0
            DC.B  "a b;c" , 'd'     ; strings keep blanks and semicolons
            DC.W  * - loop , Five * 2
            DS.B  2 + 2
            sum   1 + 1 , 2
            sum   3 ,4
; A word after a complete operand is text the statement does not read.
            LDAA  2 , X junk
            LDAA  1,X+ two words
            DC.B  1 , 2 3
            sum   5 , 6 more
            FCC   /a b/ rest
            BSET  $50 , #1 junk   ; not a third argument
            CALL  $8000 , 3 junk
            TFR   X , Y junk
            MOVB  #1 , 2,X junk
; After an instruction that takes no operand, the rest is a comment.
            NOP   no operand here
            CLC   clear carry
            EVEN  pad
