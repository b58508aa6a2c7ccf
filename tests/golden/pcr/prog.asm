* sym,pcr: the offset is sym minus the address of the next instruction, in the smallest
* form that holds it; [sym,pcr] is the 16-bit indirect form; a forward sym takes 16 bits.
        org     $1000
msg     fcb     1
        ldaa    msg,pcr         ; 5 bits: -3
        org     $1000
        jsr     [vec,pcr]
vec     fdb     0
* the edges of the 5-bit and 9-bit forms: the offset counts from the end of the form tried
        ldaa    *+17,pcr        ; 15: 5 bits
        ldaa    *+18,pcr        ; 16: 9 bits, 15 from their end
        ldaa    *-14,pcr        ; -16: 5 bits
        ldaa    *-15,pcr        ; -17: 9 bits, -18 from their end
        ldaa    *+258,pcr       ; 255: 9 bits
        ldaa    *+259,pcr       ; 256: 16 bits, 255 from their end
        ldaa    *-253,pcr       ; -256: 9 bits
        ldaa    *-254,pcr       ; -257: 16 bits, -258 from their end
        ldaa    <msg,pcr        ; 9 bits asked for
        ldaa    >msg,pcr        ; 16 bits asked for
        ldaa    fwd,pcr         ; defined later: 16 bits in both passes
        ldaa    5,pc            ; a pc offset is still taken as written
        ldaa    5,PCR           ; 5 is an address here
* every class with an indexed operand
        staa    msg,pcr
        ldd     msg,pcr
        cmpa    [msg,pcr]
        jsr     msg,pcr
        jmp     fwd,pcr
        inc     msg,pcr
        leax    msg,pcr
        emaxd   msg,pcr
        tbl     *,pcr
* bytes after the operand count: the next instruction is after the mask, offset or page
        bset    msg,pcr,#1
        bclr    fwd,pcr,#$80
        brset   msg,pcr,#1,msg
        brclr   *,pcr,#1,*
        call    msg,pcr,3
        call    [msg,pcr]
fwd     rts
