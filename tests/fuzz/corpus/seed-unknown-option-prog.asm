ê nop
