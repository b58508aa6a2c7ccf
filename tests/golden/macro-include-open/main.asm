* A definition left open at the end of an include file ends there: the including file's
* next line is assembled again.
#include defs.inc
        org     $1000
        half    4
