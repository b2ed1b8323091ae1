#include "ui/Music.h"
