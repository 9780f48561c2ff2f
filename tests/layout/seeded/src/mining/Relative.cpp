#include "../app/StateManager.h"
