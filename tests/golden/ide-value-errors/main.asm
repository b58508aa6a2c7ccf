; Refused in the first pass: the run stops before the second.
D           EQU   1
            ORG   $1000
            IF D && 1             ; not in the dialect
            ENDIF
            IF D || 0
            ENDIF
            DC.B  !D
            DC.B  (1 && 2) && 3   ; said once an expression
            IF D junk
            ENDIF
            IFEQ D 2
            ENDIF
            IF COUNT = 2 3
            ENDIF
            IF
            ENDIF
            IFLT ; nothing
            ENDIF
            IFDEF
            ENDIF
            IFNDEF D junk
            ENDIF
            IFC
            ENDIF
            IFC 'a' 'b'
            ENDIF
            IFNC 'a','b' c
            ENDIF
            BASE  7
            BASE  16
            DC.B  10
            FAIL  "BAUD too low"
            FAIL  'single quotes'
            FAIL  bare words ; and a comment
            FAIL
            IF 0
            FAIL  "not assembled"
            IF 1 && 1             ; not read either: the block is not assembled
            ENDIF
            ENDIF
