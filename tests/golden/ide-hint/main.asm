        XDEF  Entry
        ABSENTRY Entry
Entry   nop
        section
