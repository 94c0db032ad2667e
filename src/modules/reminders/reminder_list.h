#pragma once
// How the reminders fill in the numbered list.
#include "components/numbered_list.h"

namespace reminders {

extern const components::NumberedList kReminderList;

}  // namespace reminders
