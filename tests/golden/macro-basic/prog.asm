* Macros: a definition is kept as text; each call lists its expanded lines marked with +.
CR      equ     $0D
LF      equ     $0A

print   MACRO                   ; a message after a call, as in the usual print macro
        jsr     pmsg
        fcb     CR,LF
        fcc     \1
        fcb     0
        ENDM

store2: macro                   ; a colon after the name, keywords in any case
        ldaa    \1
        staa    \2
        EndM

pair    macro
        fcb     \1,\2
        fdb     \3
        endm

load    macro
        ldaa    \1\2           ; a missing argument is nothing: an optional suffix
        endm

        org     $1000
start   print   "Hello, world"  ; the label takes the address of the first byte
        print   'Tab, and blank'
        store2  #$10,$20
        store2  [d,x],[4,y]     ; brackets keep their comma inside one argument
        pair    1,2,(3*4)
        load    5
        load    5,+1
after   pair    5, 6, 7         ; blanks after a comma are skipped
        print   "x"
pmsg    rts
        fdb     start,after
