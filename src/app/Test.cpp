#include "app/Test.h"
