; A count or an alignment must be known where it is used
            ORG   $1000
            DCB.B N, 1
            DS.W  N
            ALIGN A
            DC.B  1
N           EQU   2
A           EQU   4
            DCB.B N, 1
            ALIGN A
            DCB.W MISSING, 1
