#include "gameplay/EnemyMidLevel.h"
