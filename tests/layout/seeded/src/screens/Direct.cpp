#include "app/StateManager.h"
#include "services/GameFlow.h"
