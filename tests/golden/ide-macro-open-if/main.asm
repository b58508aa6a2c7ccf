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
; a call too deep drops the expansions under way, and quietly the blocks they opened
rec:    MACRO
        IF \1
        DC.B \1
        rec \1-1
        ENDIF
        ENDM
        IF 1
        rec 20
        ENDIF
        DC.B 6
; and its ELSE and ENDIF see only the blocks it opened
shut:   MACRO
        ENDIF
        ELSE
        ENDM
        IF 1
        shut
        DC.B 7
        ENDIF
