* Include forms of both dialects, and the end-of-file mark
        org   $1000
   #include "indented.inc"
	#include angle.inc
#include <angle.inc>
#include "stop.inc"
        fcb   $0E
