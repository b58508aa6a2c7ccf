* A byte whose value uses a symbol defined further down: pass 1 counts that symbol as
* 0, so only pass 2 can tell whether the value is cut.
        org     $1000
        fcb     $100-ONE        ; $100 in pass 1, 1 in the end: nothing to say
        fcb     TOOBIG          ; 0 in pass 1, $1234 in the end: said once, by pass 2
        fcb     300             ; known in both passes: said by each
        fcb     <TOOBIG         ; the cut is intended
ONE     equ     $FF
TOOBIG  equ     $1234
