#include "gameplay/TrailEffects.h"
