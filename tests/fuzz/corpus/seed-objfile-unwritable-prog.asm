0 nop
