* Macros of an include file, called from the including file and from the next source file.
#include defs.inc
        org     $1000
        put     1,2
