DEBUG       EQU   1
            ORG   $800
            IF DEBUG
            DC.B  1
              IF DEBUG-1
            DC.B  2
              ELSE
            DC.B  3
                IFEQ DEBUG
            DC.B  4
                ENDIF
              ENDC
            ELSE
            DC.B  5
              IF 1
            DC.B  6
              ELSE
            DC.B  7
              ENDIF
            ENDIF
            ifdef DEBUG
            dc.b  8
            endif
            IFNDEF DEBUG
            DC.B  9
            ELSE
            DC.B  10
            ENDIF
            IFNE DEBUG
            DC.B  11
            ENDIF
            IFDEF NOPE
              IFNDEF NOPE
              DC.B 12
              ELSE
              DC.B 13
              ENDIF
            ENDIF
#ifdef DEBUG
            DC.B  14
            IF 0
            DC.B  15
            ENDIF
#else
            DC.B  16
#endif
            END
            DC.B  17
            IF 1
