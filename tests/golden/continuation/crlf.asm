* The same with CR LF line ends
        in\
x
lab2\
el      nop
        dex