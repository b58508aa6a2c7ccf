* The same in the IDE dialect: IFDEF, IFNDEF and IF are decided once.
        INCLUDE "regs.inc"
        INCLUDE "regs.inc"
        ORG     $1000
        IFDEF   DEBUG
        SWI
        ENDIF
        IF      LATE
        NOP
        ELSE
        INX
        ENDIF
        IFNDEF  ONCE
ONCE:   EQU     1
        ENDIF
        STAA    PORTA
DEBUG:  EQU     1
LATE:   EQU     1
