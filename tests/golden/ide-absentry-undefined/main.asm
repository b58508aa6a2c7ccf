        ABSENTRY Start
        ORG $4000
Entry:  RTS
