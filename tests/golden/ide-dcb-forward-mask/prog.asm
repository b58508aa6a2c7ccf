; A DCB.B value that uses a symbol defined further down is checked by pass 2 alone: in
; pass 1 the symbol counts as 0.
        ORG     $1000
        DCB.B   2, $100-ONE     ; $100 in pass 1, 1 in the end: nothing to say
        DCB.B   2, TOOBIG       ; 0 in pass 1, $1234 in the end: said once, by pass 2
        DCB.B   1, 300          ; known in both passes: said by each
ONE     EQU     $FF
TOOBIG  EQU     $1234
