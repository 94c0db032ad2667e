#pragma once
// Not built: a fault for the include check to find, the store reaching up to the program.
#include "app/velmaro.h"
#include "platform/files/files.h"
