; Macro forms of the IDE dialect
affLCD:     MACRO                     ; called in any case
            DC.B  \1
            ENDM
MyMacro:    MACRO                     ; \0 is the size after the name
            DC.\0 \1, \2
            ENDM
many:       MACRO                     ; \1..\9, then \A..\Z
            DC.B  \1,\9,\A,\B,\Z
            ENDM
loop:       MACRO                     ; \@ is _nnnnn, one number an expansion
\@:         DBNE  A, \@
            ENDM
gaps:       MACRO                     ; null and missing arguments are empty
            DC.B  1\2\4, 3
            ENDM
            ORG   $1000
            AFFLCD $41
            afflcd $42
            MyMacro.B $10, $56
            MYMACRO.W $10, $56
            many  1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31,32,33,34,35
            loop
            loop
            gaps  1,,3
            gaps
