* A device is not a source: reading /dev/zero would never end.
 nop
#include /dev/zero
 inx
