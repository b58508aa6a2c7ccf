* After the mask (or page) only a name, a number or * counts as a further argument:
* a remark in brackets or parentheses, a dash or a quote does not.
        org     $1000
        bset    $50,#1 (LED on)
        bset    $50,#'A'
        bclr    $50,#$80 -- off
        call    $8000,3 [page 3]
        bset    $50,#1 ; a comment
