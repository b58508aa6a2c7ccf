* The IDE dialect is rewritten into tilk's own form first: empty values and glued text are
* refused there too.
        ORG $1000
        LDAA #
        ORG
X:      EQU
        DS.B
        LDAA #$
        DC.B 1,,2
        DC.B 7,
        LDAA 5,Z
        JMP [label]
label:  RTS
