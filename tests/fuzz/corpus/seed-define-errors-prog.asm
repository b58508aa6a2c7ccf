0#ifdef TWICE
 nop
#end
