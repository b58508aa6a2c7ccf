* Moves and table lookups have the 5-bit constant postbyte only: size hints and
* forward references cannot choose another, and every size agrees in both passes.
        org     $1000
        movb    #1,>5,x
        movb    #1,fwd,y
        tbl     <5,x
        movw    <5,x,>6,y
        etbl    >-16,sp
        pshbyte fwd,x
        pulword <-1,y
        movb    #1,big,x
after   movb    fwd,x,big,y
last    nop
fwd     equ     4
big     equ     20
