* A label holds only the characters a name can hold: no term could read these.
x+y     nop
q(1)    nop
a-b:    nop
ok.1_$  nop
