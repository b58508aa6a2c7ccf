* "#" lines whose word tilk does not know are ignored, with a warning in pass 2.
        org     $1000
#if 0
        ldaa    #1
#elif B
        ldaa    #2
#define X 1
#IFDEF X
        ldaa    #3
#ENDIF
#in     other.inc
* Inside a false block too: its #elif branch is not assembled either.
#ifdef NOPE
        ldaa    #4
#elif DEBUG
        ldaa    #5
#pragma whatever
#include nothere.inc
#else
        ldaa    #6
#end
* A "#" with no word after it is a remark, and known words still work as before.
# a remark
#
#ifndef NOPE
        nop
#endif
#ifdefine NOPE
        swi
#endif
