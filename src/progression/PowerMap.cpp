#include "progression/PowerMap.h"
