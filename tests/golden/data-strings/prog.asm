* Strings in data lists: one byte a character in fcb, one word in fdb.
        org     $1000
hello   fcb     "Hello",$0D,0
        fcb     'Hello',0
        db      "a b; c: #1, it's",0    ; blanks, ; : # , and ' belong to the string
        dc.b    '"quoted"',"",'x'
        fcb     'ab';comment right after the string
* 'A', 'A, '' and expressions of character constants keep their meaning.
        fcb     'A','B','A,'B,'',''','a+'
        fcb     'a'+1,'ab',1
* A word: one character right-aligned, two characters high byte first.
        fdb     "1","AB",'AB','A',"'"
        dw      1,"xy",hello
        dc.w    "0"
* Text after a string is ignored text, as after any item.
        fcb     "AB"x,0
        fdb     "AB"+1
