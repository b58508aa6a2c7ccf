* A block keyword in column 1 is a keyword; with a colon it is a label like any other.
        ORG     $100
ENDIF:  NOP
        IF 1
ENDIF
        DC.W    ENDIF
