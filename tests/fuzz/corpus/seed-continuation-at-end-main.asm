¤ nop
#include part.inc
 inx
 de\
