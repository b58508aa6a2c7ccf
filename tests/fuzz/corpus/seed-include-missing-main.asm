 nop
#include nothere.inc
 nop
