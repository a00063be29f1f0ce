#include "match/player/Gun_X.h"
