* Inherent instructions, labels and the line forms that assemble nothing.
start   nop
        swi             ; software interrupt
loop:   aba
  INX
        Dey   whatever follows is ignored
; a comment line with a backtick ` stays as written
& an ampersand line is never assembled: nop
label_alone
.dot_label
_under: wav

        bgnd
        mem
        rtc
        rti
        rts
        stop
        daa
        edivs
        emuls
        fdiv
        idiv
        idivs
        rev
        revw
        sba
        tab
        tba
        cba
