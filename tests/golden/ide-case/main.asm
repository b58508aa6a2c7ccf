; mnemonics and directives in any case; symbols keep theirs
Value       equ   $12
value       EQU   $34
            Org   $2000
            ldaa  #Value
            LdAa  #value
            Dc.B  Value, value
            dcb.b 2, 1
            If Value == $12
            NoP
            eLsE
            swi
            EndIf
            IFNE Value == $13  ; blanks around operators in IF
            swi
            ENDIF
            lDaA  #VALUE
