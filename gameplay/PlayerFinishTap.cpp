#include "gameplay/PlayerFinishTap.h"
