#pragma once
// How the reminders fill in the numbered list.
#include "modules/reminders/numbered_list.h"

namespace reminders {

extern const NumberedList kReminderList;

}  // namespace reminders
