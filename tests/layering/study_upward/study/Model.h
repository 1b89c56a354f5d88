#pragma once

// A study-model header that reaches up into a window folder: the layer check must refuse it.
#include "data/Log.h"
#include "progress/Figures.h"
