#include "gameplay/PlayerAnimation.h"
