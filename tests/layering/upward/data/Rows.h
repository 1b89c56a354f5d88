#pragma once

// A data-layer header that reaches up into the platform layer: the layer check must
// refuse it.
#include "platform/Form.h"
