#pragma once

// A data-layer header that reaches up into the study model: the layer check must refuse it.
#include "study/Model.h"
