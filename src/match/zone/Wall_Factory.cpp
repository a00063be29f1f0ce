#include "match/zone/Wall_Factory.h"
