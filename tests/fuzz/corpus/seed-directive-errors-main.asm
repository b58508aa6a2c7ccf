@        fcc     /abc ; the comment is part of the string
        fill    $FF 4
        equ     7
x       equ     5
x       equ     6
        opt     L
        opt     list
idx     equ     0
tbl000  equ     1
        redef   nosuch,1
        redef   x
        redef   x,tbl,noidx,2
        redef   x,tbl idx,2
        redef   x,tbx,idx,2
        fdb     idx
