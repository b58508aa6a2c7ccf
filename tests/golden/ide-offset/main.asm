            ORG   $C000
            DC.B  $AA
            OFFSET 0
arr_ptr     ds.w 1
arr_len     ds.b 1
            EVEN
arr_end
big         DS.L  2
            ALIGN 8
tail        ds.b  1
SIZE        EQU   *
start:      leas -3,sp
            ldaa arr_len,sp
            OFFSET 2
f1          DS 1
f2          DS.W 1
            ORG   $D000
here        DC.W  f1,f2,SIZE,tail
            OFFSET $10
g1          ds.b  4
g2          DCB.B 3,$EE
            DCB.W 2,$1234
            DCB   2,7
            ALIGN 4
            DC.B  1
            ALIGN 1
            EVEN
            DC.B  2
al          ALIGN 16
            DS.L  1
            DC.B  3
