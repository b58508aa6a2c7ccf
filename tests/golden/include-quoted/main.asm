* Double quotes around an include name are dropped; inside them a blank belongs to the name.
        org     $1000
#include "regs.inc"
#include  "two words.inc"   ; a comment after the name
        ldaa    PORTA
        ldab    PORTB
