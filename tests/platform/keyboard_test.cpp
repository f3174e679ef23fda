#include "null_program.h"
