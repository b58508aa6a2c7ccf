 nop
