#pragma once

// An items header that reaches up into a window folder and into the study model: the layer
// check must refuse both.
#include "data/Rows.h"
#include "drill/Window.h"
#include "study/Model.h"
