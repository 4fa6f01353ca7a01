#include "game/gameplay/TrailEffects.h"
