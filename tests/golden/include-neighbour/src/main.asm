* A nested include finds its neighbours: after the usual candidates, the folder of the file
* that holds the #include line is tried.
        org     $1000
#include drivers\serial\sci.asm
        swi
