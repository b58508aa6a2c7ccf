"* cycle counting carries over from the first file
        nop
        loc
        fcb     0
