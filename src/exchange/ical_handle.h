#pragma once
// Ownership of libical's components and strings.
#include <libical/ical.h>

#include <memory>
#include <string>

namespace exchange {

struct ComponentFree {
  void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
using ComponentHandle = std::unique_ptr<icalcomponent, ComponentFree>;

// The component as iCalendar text, folded and with CR LF line ends.
std::string ComponentText(icalcomponent* component);

}  // namespace exchange
