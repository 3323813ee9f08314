#pragma once

typedef struct _XDisplay Display;
typedef struct xcb_connection_t xcb_connection_t;

namespace platform {

// Qt's own X connection, through which the program's windows are made and raised; none on
// another Qt platform.
::Display* qtXDisplay();
// The same connection as xcb sees it.
xcb_connection_t* qtXConnection();

}  // namespace platform
