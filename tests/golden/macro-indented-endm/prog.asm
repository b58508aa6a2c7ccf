* a label in any column on the endm line: the definition ends there, as in column 1
m       macro
        nop
  done: endm
n       macro
  lp\@: dbne a,lp\@
    fin: endm
        org     $1000
        m
        n
        swi
