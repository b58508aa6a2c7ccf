            ORG   $900
            ELSE
            ENDIF
            endc
            INCLUDE 'e1.inc'
            DC.B  2
            IF 1
            DC.B  3
