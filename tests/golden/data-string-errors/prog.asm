* A string needs its closing quote; a word holds one or two characters.
        fcb     "Hello,0
        fcb     1,"abc ; the comment is inside the string
        fdb     "abc"
        dw      1,""
        dc.w    'abc',0
