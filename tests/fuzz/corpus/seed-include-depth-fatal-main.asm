ê nop
#include i1.inc
 nop
