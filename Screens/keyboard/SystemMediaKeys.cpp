#include "Screens/keyboard/SystemMediaKeys.h"

#include "platform/Platform.h"
#include "platform/input/EventPoster.h"

void postMediaKey(std::int32_t keyType) {
    platform::eventPoster().mediaKey(static_cast<platform::MediaKey>(keyType));
}
