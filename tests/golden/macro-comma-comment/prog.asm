* a blank before a comma ends the arguments of a call, as it ends a data list
m       macro
        fcb     \1,\2
        endm
        org     $1000
        m       1 ,2
        m       3, 4
        m       "a b" ,5 ; a comment
        m       6,7 ; a comment
