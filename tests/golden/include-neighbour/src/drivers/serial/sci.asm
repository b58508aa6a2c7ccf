        ldaa    #SCI_BAUD
#include sci_regs.inc
        staa    SCIBD
