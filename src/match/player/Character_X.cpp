#include "match/player/Character_X.h"
