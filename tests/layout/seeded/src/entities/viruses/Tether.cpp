#include "aircraft/Aircraft.h"
#include "services/GameFlow.h"
