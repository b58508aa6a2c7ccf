            ORG   $900
            INCLUDE "f1.inc"
            DC.B  2
            END   ; the end
            DC.B  3
            IF
