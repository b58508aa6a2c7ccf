; a bare index register given as a macro argument is offset 0 of it, as if written there
ld:     MACRO
        LDAA \1
        STAA \2
        MOVB \1, \2
        ENDM
        ORG $1000
        ld X, Y
        ld SP,2
