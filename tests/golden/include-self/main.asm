 nop
#include main.asm
