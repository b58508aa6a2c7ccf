* A missing include file names the place of its #include line, the chain that led there,
* and the system's reason.
        nop
#include sub\one.inc
        nop
