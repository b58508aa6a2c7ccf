* Each error of the macro stage.
inner   macro
        bogus   \1             ; an error two expansions deep: one note per level
        endm
outer   macro
        inner   \1
        endm
        outer   5
twice   macro
        nop
        endm
twice   macro                   ; a second definition: refused, its body skipped
        swi
        endm
ldaa    macro                   ; named like a mnemonic
        endm
ORG     macro                   ; like a directive, in any case
        endm
        macro                   ; no name
        endm
1st     macro                   ; not a name
        endm
        endm                    ; outside a definition
        mexit                   ; outside an expansion
rec     macro                   ; calls itself: stops at the depth limit
        rec
        endm
        rec
        twice   1,2,3,4,5,6,7,8,9,10
nest    macro
in      macro                   ; a definition inside a definition
        endm
incl    macro
#include other.inc
        endm
        incl
wide    macro
        fcb     1               ; \1\1
        endm
        wide    xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx
quit    macro
#ifdef quit
        mexit
#endif
        endm
quit    equ     1
        quit
#endif
        unknown                 ; not a macro: still an unknown mnemonic
open    macro
        nop
