#include "funcs12.h"
