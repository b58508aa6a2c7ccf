* A forward reference is replayed by the symbol term that was undefined in pass 1,
* never by an earlier term of the same statement.
flag    equ     $40
zero    equ     0
        org     $1000
        brclr   flag,#1,later
later   nop
        bset    flag,#mask
        bclr    flag,x,#mask
        brset   flag,#mask,later
        movb    flag,dest
        movb    #mask,flag
        movw    flag,2,x
        call    sub,page
        call    flag,x,page
        ldaa    flag+mask
        ldaa    mask+flag
        fcb     flag,mask,flag
#ifeq zero,fwdzero
        nop
#endif
        ldab    flag
* A test of a name defined further down is decided in pass 2 as in pass 1 (with a
* warning): both passes read the same lines, and the later statements find their entries.
#ifndef done
tmp     equ     fwdw
#endif
        ldaa    fwdw
        staa    flag
done    rts
mask    equ     1
page    equ     2
dest    equ     $30
fwdzero equ     0
fwdw    equ     $12
sub     rtc
