; END in a macro body ends the file that holds the outermost call
quit:   MACRO
        DC.B \1
        END
        DC.B $EE
        ENDM
twice:  MACRO
        quit \1
        DC.B $EF
        ENDM
        ORG $1000
        INCLUDE 'part.inc'
        DC.B 3
        twice 4
        DC.B $FF
