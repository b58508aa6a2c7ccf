* Storage counts below zero would move the location counter back over what is placed.
        org     $1000
start   fcb     1,2,3,4
back    rmb     -4
        ds      -1
        ds.b    0-2
        ds.w    -1
        rmw     -3
none    equ     -2
        rmb     none
        rmb     0
        rmb     2
        fcb     5
