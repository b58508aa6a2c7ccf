Show    ldaa    #$0F
#include Sub\digits.inc
        rts
