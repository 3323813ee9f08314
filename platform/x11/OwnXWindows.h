#pragma once

namespace platform::own_x_windows {

// X windows that the program makes itself beside Qt's (a click catcher's): they count as the
// program's own wherever its Qt windows do, read without asking the server. Main thread only.
void add(unsigned long window);
void remove(unsigned long window);
bool contains(unsigned long window);

}  // namespace platform::own_x_windows
