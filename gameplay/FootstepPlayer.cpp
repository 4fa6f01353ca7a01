#include "gameplay/FootstepPlayer.h"
