        nop
#include a.inc
        inx
        bogus
