// The automatic-activation entries and map placements of the devices: shared
// with the links configuration program, they live in common/.
#pragma once

#include "common/attivazione_automatica.h"
