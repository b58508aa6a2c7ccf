; Data and storage of the IDE dialect, one form a line
            ORG   $1000
bytes:      DC    1, 2, $FF          ; DC alone is DC.B
            DC.B  "it's", 0
            DC.B  'say "hi"'
words:      DC.W  1, -1, $1234
            DCW   "AB"
            DC.W  "ABC"               ; 00 41 42 43
            DC.W  "ABCDE"             ; 00 41 42 43 44 45
            DC.W  'A'+1, "Z"
longs:      DC.L  1, -1, $1234
            DCL   words
            FQB   -2
            DC.L  $12345678, $FFFFFFFF, -2147483648
            DCB.L 1, $DEADBEEF
            DC.L  "ABCDE"             ; 00 00 00 41 42 43 44 45
            DC.L  "WXYZ", "A"
            DCB.B 3, $EE
            DCB.W 2, $1234
            DCB.L 2, -1
            DCB   1, 7
            DCB.L 1, 5
odd:        DC.B  9
            EVEN                      ; one zero byte
            DC.B  8
            LONGEVEN                  ; up to a multiple of 4
at4:        DC.B  7
            ALIGN 8                   ; the gap is zeros
at8:        DC.B  6
            ALIGN 1
            LONGEVEN                  ; three zeros
            LONGEVEN                  ; already there: nothing
            DS    1
            DS.B  2
            DS.W  1
            RMD   2
            DS.L  1
            RMQ   1
after:      DC.B  $AA
            DC.W  at4, at8, after
; in an OFFSET block the alignment moves the offset only
            OFFSET 1
f1:         DS.B  1
            EVEN
f2:         DS.W  1
            LONGEVEN
f3:         DS.L  1
            ALIGN 8
f4:         DS.B  1
            ORG   $2000
            DC.B  f1, f2, f3, f4
