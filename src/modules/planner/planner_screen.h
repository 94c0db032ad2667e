#pragma once
// The planner page: 17 hour rows of one line each.
#include "store/planner_hours.h"

namespace planner {

inline constexpr int kPlanRows = store::kPlannerRows;

// The y of row r's text.
inline int RowY(int row) { return 54 + 16 * row; }

// Reads the settings again and draws the bars, the hour labels, the row boxes and the bar on
// row 0.
void DrawPlannerScreen();
// Reads record dayPlanIndex and draws its lines over the screen; false, drawing nothing, when
// the record cannot be read.
bool DrawPlanLines();

}  // namespace planner
