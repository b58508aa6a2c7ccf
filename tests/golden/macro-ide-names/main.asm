; in tilk's own dialect the keywords of the IDE dialect are free names
align:  MACRO
        DC.B \1
        ENDM
Offset  macro
        fcb \1
        endm
        org $1000
        align 3
        Offset 4
