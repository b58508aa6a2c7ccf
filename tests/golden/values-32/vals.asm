* Values are 32-bit: / % see the true value; the cut to 16 or 8 bits comes where a value
* is used, with a warning when it does not fit there.
BUSCLK  equ     24000000
BAUD    equ     9600
SCIBD   equ     BUSCLK/16/BAUD
WIDE    equ     $12345
NEG     equ     -1
BIG     equ     -70000
HEX     equ     0x1F+0X1f
        org     $C000
start   ldaa    #msg/256
        ldab    #msg%256
        ldd     #SCIBD
        ldx     #FREQ/1000
        fdb     60000/1000,$FFFF%10,-4/2,$C124/256
        fdb     $7FFF/2,$8000/2,$FFFF/2,$10000/2
        fdb     $7FFF%16,$8000%16,$FFFF%16,$10000%16
        fdb     -$8000/2,-1/2,HEX,*/256
        fdb     65536*65536+1,-2147483648/-1,-2147483648%-1
        fdb     (1+2)*$10000/$10000
* Constants: beyond 32 bits a constant warns; up to 32 bits it is a value like any other.
        fdb     $123456789
        fdb     4294967295,HUGE
* A symbol wider than 16 bits used as a byte, a word, an address, an offset, a target.
        ldaa    #WIDE
        ldx     #WIDE
        ldaa    WIDE
        ldaa    WIDE,x
        jmp     WIDE
        lbra    WIDE
        movw    #WIDE,$1000
        fcb     WIDE
        fdb     WIDE
        bra     WIDE
        dbne    a,WIDE
        brset   $50,#1,WIDE
* A byte holds -128..255.
        ldaa    #-128
        ldaa    #-129
        ldaa    #BIG
* Tests compare 32-bit values.
#ifeq WIDE,$12345
        fcb     1
#endif
#ifeq WIDE,$2345
        fcb     2
#endif
#ifeq NEG,-1
        fcb     3
#endif
#ifeq NEG,$FFFF
        fcb     4
#endif
        redef   NEG,$10000
        redef   NEG,-2
msg     fcc     /hi/
