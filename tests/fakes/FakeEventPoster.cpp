#include "tests/fakes/FakeEventPoster.h"

namespace fakes {

bool FakeEventPoster::mouseDown(platform::MouseButton button, QPointF point, int clickState) {
    mouseEvents.push_back({MouseKind::Down, button, point, clickState});
    pointer = point;
    if (onMouseEvent) onMouseEvent();
    return available;
}

bool FakeEventPoster::mouseUp(platform::MouseButton button, QPointF point, int clickState) {
    mouseEvents.push_back({MouseKind::Up, button, point, clickState});
    pointer = point;
    if (onMouseEvent) onMouseEvent();
    return available;
}

bool FakeEventPoster::mouseDragged(platform::MouseButton button, QPointF point) {
    mouseEvents.push_back({MouseKind::Dragged, button, point, 0});
    pointer = point;
    return available;
}

bool FakeEventPoster::keyDown(std::uint16_t keyCode, platform::ModifierFlags flags) {
    keyEvents.push_back({true, keyCode, flags});
    return available;
}

bool FakeEventPoster::keyUp(std::uint16_t keyCode, platform::ModifierFlags flags) {
    keyEvents.push_back({false, keyCode, flags});
    return available;
}

bool FakeEventPoster::mediaKey(platform::MediaKey key) {
    mediaKeys.push_back(key);
    return available;
}

bool FakeEventPoster::typeCharacter(char32_t character) {
    typedCharacters.push_back(character);
    return available;
}

std::ostream& operator<<(std::ostream& out, const FakeEventPoster::KeyEvent& event) {
    return out << (event.down ? "down " : "up ") << event.keyCode << " flags 0x" << std::hex
               << event.flags << std::dec;
}

bool FakeEventPoster::warpPointer(QPointF point) {
    warps.push_back(point);
    pointer = point;
    return available;
}

}  // namespace fakes
