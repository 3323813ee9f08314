#pragma once

#include <atspi/atspi.h>

namespace platform {

// Whether an element implements an AT-SPI interface (`atspi_accessible_get_text_iface`, ...).
// libatspi answers from the interface list it keeps per element and hands back the element
// itself with a new reference, which is dropped here; callers then cast the element.
template <typename Interface>
bool implements(AtspiAccessible* object, Interface* (*get)(AtspiAccessible*)) {
    Interface* found = get(object);
    if (found) g_object_unref(found);
    return found != nullptr;
}

}  // namespace platform
