 org $1000
#include regs.inc
 ldaa PORTA
