; MEXIT inside an IF block of a macro closes the blocks the expansion opened
pick:   MACRO
        IF \1
          DC.B 1
          MEXIT
        ENDIF
        DC.B 2
        ENDM
        ORG $1000
        IF 1
        pick 1
        ELSE
        DC.B 9
        ENDIF
        pick 0
        IFDEF pick
        DC.B 8
        ELSE
        pick 1
        ENDIF
        DC.B 5
