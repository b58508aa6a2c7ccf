* A one-character string is its code unsigned; a character constant is a value.
        fdb     "È",'È',"A",'A'
