#include "app/AppSwitch.h"
