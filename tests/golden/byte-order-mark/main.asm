start ldaa #1
#include sub.inc
 fcc /﻿/
 jmp start
