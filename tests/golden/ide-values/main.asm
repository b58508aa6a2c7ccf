; Operators, sizes, radix and the conditionals of the dialect.
COUNT       EQU   2
DirVar      EQU   $40
Table       EQU   $1200
            ORG   $1000
            DC.B  COUNT = 2, COUNT = 3, 3 <> 4, 3<>3, 1 + 1 = 2
            DC.B  PAGE(Table), page(2) + 1
            LDAA  DirVar.B        ; direct, as <
            LDAA  DirVar.W        ; extended, as >
            LDAA  Fwd.B           ; defined further down, still direct
            STAA  DirVar.W , X
; BASE sets the radix of constants without a prefix; its own operand is decimal.
            BASE  16
            DC.B  10, 0FF, $10, %10, @10
            BASE  2
            DC.B  101, $11
            BASE  8
            DC.B  17
            BASE  10
            DC.B  10
; The conditionals.
            IF COUNT = 2
            DC.B  $01
            ELSE
            DC.B  $02
            ENDIF
            IFNE COUNT <> 2
            DC.B  $03
            ENDIF
            IFLT COUNT - 3
            DC.B  $04
            ENDIF
            IFLE COUNT - 2
            DC.B  $05
            ENDIF
            IFGT COUNT - 2
            DC.B  $06
            ENDIF
            IFGE COUNT - 2
            DC.B  $07
            ENDIF
            IFLT -1               ; below 0
            DC.B  $08
            ENDIF
            IFC   'abc' , 'abc'
            DC.B  $09
            ENDIF
            IFC   "abc","ABC"     ; case counts
            DC.B  $0A
            ENDIF
            IFNC  'it''s', "it's"
            DC.B  $0B
            ENDIF
            IFC   bare , bare
            DC.B  $0C
            ENDIF
            IF COUNT > 4
            FAIL  "COUNT too high"
            ENDIF
; IFC sees a missing or empty argument as an empty string.
bytes:      MACRO
            IFC   '\2',''
            DC.B  \1
            ELSE
            IFNC  "\3",""
            DC.B  \1, \2, \3
            ELSE
            DC.B  \1, \2
            ENDIF
            ENDIF
            ENDM
            bytes $10
            bytes $11,,$13
            bytes $21 , $22
            bytes $31, $32, $33
Fwd         EQU   $50
