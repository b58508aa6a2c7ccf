 nop
