#include "game/gameplay/PunchingMachineManager.h"
