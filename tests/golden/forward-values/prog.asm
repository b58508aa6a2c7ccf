* Values that use a symbol defined further down: pass 1 counts that symbol as 0, so only
* pass 2 can check them.
        org     $1000
        fcb     $100-ONE        ; $100 in pass 1, 1 in the end: nothing to say
        fcb     TOOBIG          ; 0 in pass 1, $1234 in the end: said once, by pass 2
        fcb     300             ; known in both passes: said by each
        fcb     <TOOBIG         ; the cut is intended
        trap    SWI1            ; 0 in pass 1, $40 in the end: a trap number
        trap    SWI2            ; $3A is no trap number: said by pass 2
        ldaa    STEP,x+         ; 0 in pass 1, 2 in the end: an increment
        ldaa    STEP9,-sp       ; 9 is no increment: said by pass 2
after   nop                     ; at the same address in both passes
ONE     equ     $FF
TOOBIG  equ     $1234
SWI1    equ     $40
SWI2    equ     $3A
STEP    equ     2
STEP9   equ     9
