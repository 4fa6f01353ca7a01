#include "game/gameplay/EnemyMidLevel.h"
