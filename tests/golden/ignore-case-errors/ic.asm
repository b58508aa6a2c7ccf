* With --ignore-case, messages name a symbol as it is written where it is used.
        org     $1000
Loop    nop
LOOP    nop                     ; the second definition, as written here
flag    nop                     ; -dFLAG came first
