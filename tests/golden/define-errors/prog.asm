#ifdef TWICE
 nop
#end
