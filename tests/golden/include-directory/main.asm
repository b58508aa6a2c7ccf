* A folder named as an include file cannot be opened.
 nop
#include sub
 inx
