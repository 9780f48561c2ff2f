#include "MiningFixture.h"
