#include "match/zone/ZoneCircle.h"
