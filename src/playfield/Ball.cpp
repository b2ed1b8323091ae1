#include "playfield/Ball.h"
