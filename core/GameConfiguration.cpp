#include "core/GameConfiguration.h"
