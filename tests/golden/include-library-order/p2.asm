* The library folder comes before the folder of the file that holds the #include.
#include sub/mid.inc
