 nop
#include /proc/self/mem
 nop
