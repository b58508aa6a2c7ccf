* Operand text that nothing reads: an error when glued to what was read, a warning after a blank.
        org     $1000
        ldaa    $03, x
        fcb     "AB"x,$0D
        jsr     [printf,pcrx]
        ldaa    #1,x
        ldaa    5,x)
        call    [d,x],3
        fcb     1x
        ldaa    5,pcrx
        fcc     /ab/c
        lbsr    target]
* None of these reports anything.
        ldaa    [5,x] ; c
        movw    2,x+,4,-y note
        fcb     1,2 note
        brset   $50,#$80,* c
        lbsr    target  go
        bset    $50,#1 ; led on
        swpb    d
        tfr     a,b      copy
        clc     with anything]
        opt     l,whatever]
        end     x]
printf  equ     $2000
target  rts
