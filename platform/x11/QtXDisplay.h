#pragma once

typedef struct _XDisplay Display;

namespace platform {

// Qt's own X connection, through which the program's windows are made and raised; none on
// another Qt platform.
::Display* qtXDisplay();

}  // namespace platform
