#else
#end
#ifeq FOO ,1
#ifdef FOO
        nop
#end
#ifeq FOO, 5
        nop
#end
