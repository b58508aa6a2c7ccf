0#ifdef FOO
        nop
#else
        inx
#end
#ifndef FOO
        dex
#endif
#ifp 68hc12a4
        aba
#end
#ifp 68hc12b32
        abx
#end
#ifdef HAS_#p
        cba
#end
#ifeq FOO,1
        swi
#end
#ifeq BAR,0
        rts
#end
#define X 1
#ifdef NOPE
#include nothere.inc
#ifdef FOO
        tab
#end
LATER   tba
#ifdef NOPE
