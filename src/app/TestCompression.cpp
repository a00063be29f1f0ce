#include "app/TestCompression.h"
