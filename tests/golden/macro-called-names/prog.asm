* With --ignore-case, reports name a macro as the call writes it.
mX      macro
        fcb     \1
        endm
deep    macro
        DEEP
        endm
        MX      1,2,3,4,5,6,7,8,9,10
        Deep
