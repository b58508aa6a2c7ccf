* Directives: storage, constants, origin, equates, options, local labels, redef.
        ttl     directives
        nam     test
        org     $1000
first   fcb     1,2,3
        fcb     1, 2
        fcb     1 ,2
        fcb
        fcb     300
        fcb     <300
        fcb     -1,$FF00
        fcb     'A','B'
        db      $10
        dc.b    %1010
        fdb     $1234,-1
        dw      first
        dc.w    *
str     fcc     /ab c/
        fcc     "x"
        fcc
        zmb     3
        bsz     0
        fill    $AA,4
buf     rmb     10
        ds      2
        ds.b    1
        ds.w    2
        rmw     1
        nop
        nop
here    org     $2000
        ds.b    0
x       equ     5
y       equ     later
later   fdb     x,y
        spc
        pag
        page
        name    whatever
        end
        nop
* options
        opt     nol
        nop
        opt     l
        opt     l,c
        opt     c
        ldaa    $10
        ldaa    $1000
        ldaa    #1
        ldaa    0,x
        fcb     0
        opt     noc
        ldaa    $10
        opt     contc
        nop
* local labels
        loc
loop`   dbne    a,loop`
        loc     41
loop`   dbne    b,loop`
        loc
        bra     loop`
        loc     %101
        nop
; a ` single and a `` double backtick
& an ampersand `` line
* redef
idx     equ     0
cur     equ     0
tbl000  equ     $10
tbl001  equ     $11
tbl002  equ     $12
        redef   cur,tbl,idx,2
        fdb     cur
        redef   cur,tbl,idx,2
        fdb     cur
        redef   cur,tbl,idx,2
        fdb     cur
        redef   cur,$55
        fdb     cur
