#pragma once

// The calendar's work on large files: refilling the key lists and drawing a month with its marks.
// One "name<TAB>value<TAB>unit" line each.
void RunCalendarBench();
