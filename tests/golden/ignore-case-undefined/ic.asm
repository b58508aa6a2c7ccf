* With --ignore-case, an undefined symbol is named as it is written where it is used.
        org     $1000
Here    ldaa    #1
        ldx     #HERE
        ldaa    Missing_One
        ldab    MISSING_one
