            XDEF  Entry
            ABSENTRY Entry
            INCLUDE 'q1.inc'
            INCLUDE "q2.inc"
            INCLUDE q3.inc
            ORG   $100
cnt         SET   1
            DC.B  cnt
cnt         SET   cnt+1
            DC.B  cnt
cnt:        set   cnt*5
            DC.B  cnt
            TITLE 'A title'
            LLEN  80
            PLEN  60
            NOPAGE
            PAGE
            SPC   2
            NOLIST
            DC.B  $55
            LIST
            DC.B  $66
            XREF  ext
            XREFB ext2
            XDEF.B ext3
            DC    $1234
            DS    2
            DS.B  1
            DS.W  1
            RMB   1
            RMW   1
            FCB   1
            FDB   2
            DB    3
            DW    4
Entry:      BRA   Entry
