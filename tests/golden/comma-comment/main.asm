* A blank ends the operand; a comment that begins with a comma is a list cut in two.
        org     $1000
        fcb     1 ,2
        fcb     1 ,2 ,3
        dc.b    1,2	,3
        fdb     $1234 ,$5678
        ldaa    #1 ,2
        bra     * ,x
        tfr     a,b ,x
        movb    #1,$1000 ,$2000
        pshbyte #5 ,2
        rmb     2 ,3
        fcc     /ab/ ,0
* None of these reports anything: a comment, or reading goes on across the blank.
        fcb     1,2 ; ,3 is in a comment
        fcb     1  load,2
        ldaa    #1  ; load
        tfr     a ,b
        exg     x ,y
        dbne    a ,*
        bset    $50 ,#1
        brset   $50 ,#1 ,*
        movb    #1 ,$1000
        movb    1,x ,2,y
        nop     ,anything
        clc     ,1
        opt     l ,c
        end     ,x
