* A label may stand in any column when a colon follows it directly.
        org     $1000
  Entry:
        ldaa    #3
    loop: dbne a,loop           ; a label before the statement
	Tabbed:	ldab	#1
  Limit: equ   $20              ; a directive after an indented label
        loc
  next`: inx                    ; a local label
        bne     next`
  done: ; nothing but a comment after it
        ldx     #Entry
        ldy     #done
        ldaa    #Limit
* A mnemonic or directive followed by a colon keeps its meaning.
    nop:
    LDAA: #1
    fcb: Limit
