 org $1000
start ldaa #$10
 staa $20
 bra start
