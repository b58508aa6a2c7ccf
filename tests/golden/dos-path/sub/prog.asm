 nop
#include sub\inc.asm
 bad1
