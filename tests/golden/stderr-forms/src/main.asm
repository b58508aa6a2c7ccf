* Each form of the terminal diagnostics: an error here, a warning two include levels
* down, then a fatal error.
        org     $1000
        ldaa    #1
        bogus   3
#include one.inc
        nop
#include nothere.inc
        nop
