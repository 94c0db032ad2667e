#include "exchange/ical_handle.h"

#include "exchange/folded_lines.h"

namespace exchange {

std::string ComponentText(icalcomponent* component) {
  char* text = icalcomponent_as_ical_string_r(component);
  // libical now and then folds a line between its CR and its LF; folded anew, the line is whole.
  std::string result = Refolded(text ? text : "");
  icalmemory_free_buffer(text);
  return result;
}

}  // namespace exchange
