¤* echo -- serial echo for a 68HC12 board.
* Every character received on SCI0 is sent back; a carriage return is
* followed by a line feed. A banner goes out first, and a 16-bit count of the
* characters received is kept in RAM.
*
* Build for the DP256 board with -dBOARD_DP256; the default is the A4 board.
        nam     echo
#include regs.inc

#ifdef BOARD_DP256
RAMTOP  equ     $4000
ROMBASE equ     $C000
BAUD    equ     52              ; 9600 baud from an 8 MHz bus: 8000000/16/9600
#else
RAMTOP  equ     $0C00
ROMBASE equ     $F000
BAUD    equ     26              ; 9600 baud from a 4 MHz bus
#endif
CR      equ     $0D
LF      equ     $0A

        org     RAMTOP-$100     ; variables
rxcount rmb     2
lastch  rmb     1
scratch ds.w    4

        org     ROMBASE
start   lds     #RAMTOP
        movw    #0,rxcount
        clr     lastch
        jsr     sci_init
        ldx     #banner
        jsr     puts

* The main loop, with cycle counts on the listing.
        opt     c
loop    bsr     getc
        ldx     rxcount
        inx
        stx     rxcount
        staa    lastch
        bsr     putc
        cmpa    #CR
        bne     loop
        ldaa    #LF
        bsr     putc
        bra     loop
        opt     noc

* Local labels: each loc block gets its own copy of next` and done`.
        loc
sci_init
        ldd     #BAUD
        std     SCBD
        clr     SCCR1
        movb    #TE_RE,SCCR2
        rts

        loc
getc    brclr   SCSR1,#RDRF,*   ; wait for a character
        ldaa    SCDRL
        rts

        loc
putc    brclr   SCSR1,#TDRE,*   ; wait until the transmitter is free
        staa    SCDRL
        rts

        loc
puts                            ; X: a string ending in a zero byte
next`   ldaa    1,x+
        beq     done`
        bsr     putc
        bra     next`
done`   rts

banner  fcc     "tilk echo, 9600 baud"
        fcb     CR,LF,0
vectors fdb     start,getc,putc,puts
        fill    $FF,4

        org     $FFFE           ; reset vector
        fdb     start
        end
