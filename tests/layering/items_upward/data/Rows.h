#pragma once

// A data-layer header that reaches up into the items library: the layer check must refuse it.
#include "items/Scores.h"
