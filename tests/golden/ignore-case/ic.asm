* With --ignore-case a symbol is one symbol whatever the case it is written in.
        org     $1000
Start   ldaa    #1
Count   equ     5
        ldab    #COUNT          ; an equate used in another case
        bra     START           ; a label used in another case
        redef   count,7         ; redef names it in another case too
        ldab    #Count
        ldaa    #Flag           ; -dFLAG on the command line
#ifdef  flag
        fcb     $AA
#endif
#ifndef start
        fcb     $BB
#endif
#ifeq   COUNT,7
        fcb     $CC
#endif
        jmp     Later           ; a forward reference in another case
later   nop
Idx     equ     0
Val000  equ     $10
Val001  equ     $11
Pick    equ     0
        redef   PICK,val,IDX,1  ; IDX steps to 1: Val001
        ldaa    #pick
