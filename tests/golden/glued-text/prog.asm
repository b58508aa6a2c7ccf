* Text glued to what a statement read, with no blank or delimiter between, is an error.
        org     $1000
        ldaa    5,z
        ldaa    $GG
        ldab    #%102
        ldaa    #10h
        ldaa    #1,x
        fcb     1x
        fcb     "AB"x
        ldaa    5,x)
* A semicolon is a delimiter: a comment.
        fcb     1;2
* Other operands that cannot mean what they say.
        brset   $50,#1
        brclr   2,x,#1
        jmp     [label]
        ldaa    [5]
        ldaa    [']',x]
label   rts
