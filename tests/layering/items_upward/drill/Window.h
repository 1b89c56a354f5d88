#pragma once

// A window may use the items library.
#include "items/Scores.h"
