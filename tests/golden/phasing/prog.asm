* The block is false in pass 1 (later is not yet defined above it), and pass 2 takes the
* same branch with a warning: no label moves.
#ifdef later
inside  nop
#endif
after   nop
later   inx
