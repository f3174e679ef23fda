#include "qt_test_registry.h"
