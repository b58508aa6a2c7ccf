"* The block is false in pass 1 (later is not yet defined) and true in pass 2,
* so every label after it moves.
#ifdef later
inside  nop
#endif
after   nop
later   inx
