#pragma once

#include "platform/storyboard/Storyboard.h"

// The storyboard "Main" with every scene of the program registered.
platform::Storyboard& mainStoryboard();
