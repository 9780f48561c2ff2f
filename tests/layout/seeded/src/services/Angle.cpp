#include <app/StateManager.h>
