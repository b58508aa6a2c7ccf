// The program's entry point; everything else is in the modules, which the unit tests and
// the fuzz target use without it.
#include "funcs12.h"

int main(int argc, char** argv) { return tilk_main(argc, argv); }
