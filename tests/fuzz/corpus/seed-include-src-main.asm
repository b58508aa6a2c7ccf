¤        nop
#include a.inc
        inx
#include lib1.inc
#include sub\c.inc
