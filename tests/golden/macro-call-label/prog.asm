* A label on a call line takes the location counter at the call, even when the body moves it.
high    macro
        org     $200
        nop
        endm
        org     $100
there   high
        fdb     there
