#pragma once
// Not built: a module reaching into another module past its entry header.
#include "components/numbered_list.h"
#include "modules/calendar/calendar.h"
#include "modules/calendar/month_grid.h"
#include "modules/todo/todo.h"
