; macro keywords in column 1 are keywords, as ENDIF and END are
m:  MACRO
    NOP
    IF \1
MEXIT
    ENDIF
    SWI
ENDM
    ORG $1000
    m 1
    m 0
