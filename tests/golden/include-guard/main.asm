* Conditionals are decided once: a name counts only when it is defined above the test,
* in both passes, so the guarded file assembles once and pass 2 takes pass 1's branch.
#include regs.inc
#include regs.inc
        org     $1000
ONE     equ     1
        ldaa    #$FF
        staa    DDRA
* Names and values defined further down count as undefined, with a warning.
#ifdef  DEBUG
        swi
#endif
#ifndef FAST
        nop
#endif
#ifeq   LEVEL,2
        inx
#endif
#ifeq   ONE,LATER
        dex
#else
        iny
#endif
* Read across blanks on both sides of the comma.
#ifeq   ONE , 1
        inca
#endif
#ifeq   ONE, 1
        incb
#endif
#ifeq   ONE ,1
        clra
#endif
* A name that its own block defines is a guard: no warning.
#ifndef ONCE
ONCE    equ     1
#endif
        staa    PORTA
DEBUG   equ     1
FAST    equ     1
LEVEL   equ     2
LATER   equ     1
