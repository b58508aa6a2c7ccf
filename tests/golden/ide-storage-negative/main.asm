            ORG   $100
first:      DC.B  1,2,3,4
back:       DS.L  -1
            DS.B  -4
            DS.W  -1
            DS    -2
            DS.L  0
            DS.L  1
            DC.B  5
