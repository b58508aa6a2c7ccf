; a line of an expansion that emits ends an OFFSET block; a label on the call is the
; address of the expansion's first byte, or its offset when the block goes on
push2:  MACRO
        psha
        pshb
        ENDM
field:  MACRO
\1      ds.b \2
        ENDM
        ORG $C000
        OFFSET 0
fa      ds.w 1
fb      ds.b 1
start:  push2
        ldaa fb,sp
        bra start
        OFFSET 0
rec:    field fc,2
        field fd,1
next:   ldaa fd,sp
        ldab rec,sp
