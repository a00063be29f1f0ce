#include "match/flow/TouchRigFlags.h"
