* A character constant takes its closing quote: 'A' and 'A both read $41.
        org     $1000
        ldaa    #'a'+1
        ldaa    #'A
        ldab    'A',x
        fill    'A',4
        fcb     'A','B'
        fcb     'A,'B
        movb    #'A',$20
        movb    #'A',$1000
        cmpa    #' '    ; a blank between quotes
        fdb     'x'*256+'y'
* '' is the quote character; ''' is the quote character with its closing quote.
        fcb     ''
        fcb     '''
        fcb     ''',''
        ldaa    #'''
