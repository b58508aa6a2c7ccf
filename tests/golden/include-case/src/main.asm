* Names written on a file system that ignores case: each component is matched without case
* when no candidate exists as written.
        org     $1000
#include lib\hex_display.ASM
#include LIB/SUB/Digits.inc
#include "lib\sub\DIGITS.INC"
        jsr     Show
