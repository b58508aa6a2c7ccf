start   nop
#ifeq ONE,LATER-LATER+1
        inx
#end
LATER   aba
