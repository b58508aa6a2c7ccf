; an IF block opened in a macro body must end in it
open:   MACRO
        IF \1
        DC.B 3
        ENDM
        ORG $1000
        IF 1
        open 0
        DC.B 4
        ENDIF
        DC.B 5
