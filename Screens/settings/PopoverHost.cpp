#include "Screens/settings/PopoverHost.h"

PopoverHost* popoverHost = nullptr;
