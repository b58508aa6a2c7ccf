* Symbols from -dNAME=VALUE, in the source's own notation.
        org     BASE
        fdb     BAUD,BASE,MASK,OCT,NEG,CHR,FLAG
#ifdef BAD
        fcb     1
#endif
