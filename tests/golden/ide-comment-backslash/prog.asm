* A backslash at the end of a comment joins nothing: files in c:\temp\
        JSR     init
; the same after a semicolon in column 1 \
        INX
        NOP     ; and after the semicolon of a statement c:\dos\
        DEX
* A backslash outside a comment still joins, even after a quoted semicolon.
        DC.B    ';',\
3
        DC.B    ";",\
4
        LDAA    \
#5
init:   RTS
