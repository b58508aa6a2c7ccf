¤ nop
#include i1.inc
 nop
#include i1.inc
