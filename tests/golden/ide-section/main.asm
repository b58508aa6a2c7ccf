code:   SECTION
        RSEG CODE
        section
        ORG $4000
        RTS
