; Counts and alignments that cannot be what was meant
            ORG   $1000
            DCB.B 0, 1
            DCB.W 4097, 1
            DCB.L -1, 1
            DCB   4096, $AA
            DS    0
            DS.W  0
            DS.L  -2
            RMD   0
            RMQ   0
            ALIGN -1
            ALIGN 0
            ALIGN $10000
            ALIGN 65536
            ORG   $7FF1
            ALIGN $8000               ; no error: fifteen zeros
            DC.B  1
