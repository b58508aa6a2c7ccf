; Refused in the second pass: a value that must be known where it is written.
Size        EQU   Last - First
Twice       SET   Size * 2
Again       SET   Late
            ORG   Start
            DS.B  Late
            DS.W  Late
            DS.L  Late
            RMB   Late
            DCB.B Late, 1
            DCB.B 2, Late         ; the value may come later
            OFFSET Late
            ORG   $1000
            LDAA  #Late           ; an instruction may look ahead
            DC.B  Late
First       DC.B  1
Last        DC.B  2
Start       EQU   $1000
Late        EQU   3
; Text after the expression of EQU, SET and ORG.
Val         EQU   1 junk
Val2        SET   2 more text
            ORG   $1100 here
            DC.B  Val, Val2
