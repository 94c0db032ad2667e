#include "exchange/ical_handle.h"

namespace exchange {

std::string ComponentText(icalcomponent* component) {
  char* text = icalcomponent_as_ical_string_r(component);
  std::string result = text ? text : "";
  icalmemory_free_buffer(text);
  return result;
}

}  // namespace exchange
