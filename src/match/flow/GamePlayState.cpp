#include "match/flow/GamePlayState.h"
