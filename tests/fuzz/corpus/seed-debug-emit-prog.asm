 org $FFFE
 ldaa -100,x
