S0 equ $10
* Line 3 here and line 3 of the include file are different statements.
 ldaa S0
#include part.inc
 ldaa S0
