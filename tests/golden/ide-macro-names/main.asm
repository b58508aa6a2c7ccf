; macros named like keywords of the IDE dialect
align:  MACRO
        DC.B \1
        ENDM
Offset  macro
        fcb \1
        endm
        org $1000
        align 3
        Offset 4
