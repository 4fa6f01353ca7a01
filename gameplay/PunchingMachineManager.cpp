#include "gameplay/PunchingMachineManager.h"
