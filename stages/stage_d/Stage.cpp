#include "stages/stage_d/Stage.h"
