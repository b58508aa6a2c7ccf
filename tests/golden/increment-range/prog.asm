* An automatic increment or decrement moves by 1 to 8, never by the low bits of the value.
        ldaa    257,x+
        ldaa    0,x+
        ldaa    9,-y
        ldaa    -1,sp+
        ldaa    8,x+
        ldaa    1,-sp
