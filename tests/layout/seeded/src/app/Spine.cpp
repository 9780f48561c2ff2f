#include "app/StateManager.h"
#include "screens/Direct.cpp"
