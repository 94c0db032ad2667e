#pragma once
// Not built: SDL outside the window backend.
#include <SDL.h>
