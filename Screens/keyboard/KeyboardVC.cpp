#include "Screens/keyboard/KeyboardVC.h"

#include <QMouseEvent>

#include <algorithm>
#include <array>
#include <charconv>
#include <iostream>

#include "Screens/CommonFunctions.h"
#include "Screens/InputSourceSelection.h"
#include "Screens/KeyboardGeometry.h"
#include "Screens/LocalizedString.h"
#include "Screens/ModeState.h"
#include "Screens/Radar/RotatingArc2.h"
#include "Screens/SharedObjects.h"
#include "Screens/ThemeColors.h"
#include "Screens/WindowSwitcher.h"
#include "Screens/keyboard/SystemMediaKeys.h"
#include "Screens/scanning-bars/XYMouseVC.h"
#include "platform/Platform.h"

namespace {

constexpr double minimumZoom = 0.75, maximumZoom = 1.5, zoomStep = 0.05;
constexpr int minimumPercent = 75, maximumPercent = 150;
constexpr auto xyWindowHiddenWhileZooming = platform::seconds(2.0);

const QString usInputSource = QStringLiteral("com.apple.keylayout.US");

// The system's light grey behind the keys, white keys with dark captions.
const QColor keyAreaColor(170, 170, 170);
const QColor keyTextColor(40, 40, 40);

// The keys whose captions the sticky modifiers draw, besides the function, number and letter
// rows, by outlet name.
struct NamedOutlet {
    const char* name;
    QPointer<KeyButton> KeyOutlets::*member;
};
constexpr NamedOutlet namedOutlets[] = {
    {"returnKey", &KeyOutlets::returnKey},   {"escKey", &KeyOutlets::escKey},
    {"spaceKey", &KeyOutlets::spaceKey},     {"leftKey", &KeyOutlets::leftKey},
    {"rightKey", &KeyOutlets::rightKey},     {"upKey", &KeyOutlets::upKey},
    {"downKey", &KeyOutlets::downKey},       {"tabKey", &KeyOutlets::tabKey},
    {"deleteKey", &KeyOutlets::deleteKey},   {"capsKey", &KeyOutlets::capsKey},
    {"fnKey", &KeyOutlets::fnKey},           {"contolKey", &KeyOutlets::contolKey},
    {"shiftKey", &KeyOutlets::shiftKey},     {"lShiftKey", &KeyOutlets::lShiftKey},
    {"optionKey", &KeyOutlets::optionKey},   {"rightOptionKey", &KeyOutlets::rightOptionKey},
    {"commandKey", &KeyOutlets::commandKey}, {"rightCommandKey", &KeyOutlets::rightCommandKey},
};

// The deferred end of a zoom: the XY window, if the mode still runs, is opaque again. It reads
// the controller when it runs and belongs to no keyboard, so closing the keyboard in between
// does not leave the XY window invisible.
void restoreXYWindowAlpha() {
    if (xyModeWindowController && xyModeWindowController->window())
        xyModeWindowController->window()->setWindowOpacity(1);
}

void hideXYWindowWhileZooming() {
    if (xyModeWindowController && xyModeWindowController->window())
        xyModeWindowController->window()->setWindowOpacity(0);
    platform::scheduler().post(xyWindowHiddenWhileZooming, restoreXYWindowAlpha);
}

// Both zoom axes stay within 75 to 150 per cent, whatever the record held before.
double clampedFactor(double factor) {
    return std::clamp(factor, minimumZoom, maximumZoom);
}

int clampedPercent(int percent) {
    return std::clamp(percent, minimumPercent, maximumPercent);
}

// The shortest decimal form that reads back to the same double.
std::string shortest(double value) {
    std::array<char, 32> text{};
    const auto end = std::to_chars(text.data(), text.data() + text.size(), value).ptr;
    return std::string(text.data(), end);
}

}  // namespace

KeyboardVC::KeyboardVC(QWidget* parent) : QWidget(parent) {
    keyboardBackground_ = new QWidget(this);
    keyboardBackground_->move(margin, margin);
    fetchSettings();
    buildKeys();
    // The radar beam over the keys, still until the first right click on them.
    rotatingArc = RotatingArc2::placeOver(keyboardBackground_);
    rotatingArc->start();
    viewDidLoad();
}

void KeyboardVC::buildKeys() {
    KeyOutlets outlets;
    for (const KeyboardRow& row : keyboardRows()) {
        for (const KeyboardKey& key : row) {
            if (key.kind == KeyKind::Suggestion) {
                // Nothing fills the suggestion bar; it keeps its place above the keys.
                (new QWidget(keyboardBackground_))->setObjectName(key.outlet);
                continue;
            }
            auto* button = new KeyButton(keyboardBackground_);
            button->setObjectName(key.outlet);
            if (key.title) button->setTitle(QString::fromUtf8(key.title));
            if (key.label) button->setAccessibilityLabel(localizedString(key.label));
            connect(button, &KeyButton::clicked, this, [this, &key] { perform(key); });
        }
    }
    for (std::size_t index = 0; index < functionKeyCount; ++index)
        outlets.functionKeys[index] = key(QStringLiteral("f%1Key").arg(index + 1));
    for (std::size_t index = 0; index < numberRowKeyCount; ++index)
        outlets.numberRow[index] = key(numberRowKeyNames[index]);
    for (std::size_t index = 0; index < letterKeyCount; ++index)
        outlets.letters[index] = key(letterKeyNames[index]);
    for (const auto& [name, member] : namedOutlets) outlets.*member = key(name);
    modifiers_ = std::make_unique<StickyModifiers>(outlets, settingsKBModal_);
}

void KeyboardVC::viewDidLoad() {
    checkKeyboardLayout();
    layoutObserver_ = platform::notifications().addObserver(
        "KeyboardLangChnage", [this](const platform::Notification&) { resetOneShotModifiers(); });
    zoomObserver_ = platform::notifications().addObserver(
        "keyboardSizeFromSettings",
        [this](const platform::Notification&) { reloadZoomFromSettings(); });
    loadKeyboardSize();
    readZoomFactors();
    applyZoomFactors();
    keyboardBackground_->setAutoFillBackground(true);
    QPalette area = keyboardBackground_->palette();
    area.setColor(QPalette::Window, keyAreaColor);
    area.setColor(QPalette::Button, Qt::white);
    area.setColor(QPalette::ButtonText, keyTextColor);
    keyboardBackground_->setPalette(area);
    setAutoFillBackground(true);
    QPalette view = palette();
    view.setColor(QPalette::Window, lightBackgroundColor());
    setPalette(view);
}

void KeyboardVC::fetchSettings() {
    settingsKBModal_ = platform::currentRecord<SettingsKeyboardModal>(platform::settingsStore());
}

// The chosen layout must be one the desktop has; the keyboard opens and works either way. A
// tag outside the five layouts (or none) types the US keys, so the US layout is looked for.
void KeyboardVC::checkKeyboardLayout() {
    const auto& layouts = sharedCommonFunctions().keyboardLayouts;
    const int index = settingsKBModal_ ? settingsKBModal_->layoutBtnTag - 100 : -1;
    const QString& identifier =
        index >= 0 && index < layouts.size() ? layouts[index] : usInputSource;
    if (!selectInputSource(identifier, false))
        sharedCommonFunctions().showAlert(localizedString("Enable Keyboard!"),
                                          localizedString("Please add keyboard layouts"), true, 3);
}

KeyButton* KeyboardVC::key(const QString& outlet) const {
    return keyboardBackground_->findChild<KeyButton*>(outlet, Qt::FindDirectChildrenOnly);
}

void KeyboardVC::perform(const KeyboardKey& key) {
    const QString command = QString::fromUtf8(key.command ? key.command : "");
    switch (key.kind) {
        case KeyKind::Character:
            return pressKeyboardKey(command, &keyboardValues::typeKeyCommand);
        case KeyKind::Navigation:
            return pressKeyboardKey(command, &keyboardValues::typeNavigationKeyCommand);
        case KeyKind::Media:
            return pressFunctionKey(command, key.mediaKey);
        case KeyKind::Script:
            return pressScriptFunctionKey(QString::fromUtf8(key.script), command);
        case KeyKind::Modifier:
            return modifiers_->toggle(key.modifier);
        case KeyKind::Escape:
            return resetOneShotModifiers();
        case KeyKind::ZoomOut:
            return zoomOut();
        case KeyKind::ZoomIn:
            return zoomIn();
        case KeyKind::Close:
            return sharedCommonFunctions().hideKeyboard();
        case KeyKind::Eject:
        case KeyKind::Suggestion:
            return;
    }
}

void KeyboardVC::pressKeyboardKey(const QString& command, TypingEntry entry) {
    (sharedKeyboardValues().*entry)(command);
    resetOneShotModifiers();
}

void KeyboardVC::pressFunctionKey(const QString& command, std::int32_t mediaKey) {
    if (isFnOn)
        sharedKeyboardValues().typeNavigationKeyCommand(command);
    else
        postMediaKey(mediaKey);
    resetOneShotModifiers();
}

void KeyboardVC::pressScriptFunctionKey(const QString& script, const QString& command) {
    if (isFnOn)
        sharedKeyboardValues().typeNavigationKeyCommand(command);
    else
        showWindowOverview(script);
    resetOneShotModifiers();
}

void KeyboardVC::resetOneShotModifiers() {
    modifiers_->resetOneShotModifiers();
}

void KeyboardVC::refreshKeyTitles() {
    modifiers_->refreshKeyTitles();
}

void KeyboardVC::loadKeyboardSize() {
    const QSizeF base = keyboardBaseSize();
    setKeyboardSize(base.width(), base.height());
}

void KeyboardVC::setKeyboardSize(double width, double height) {
    keyboarSize_ = QSizeF(width, height);
    resetOneShotModifiers();
    const QSize area = keyboarSize_->toSize();
    keyboardBackground_->resize(area);
    for (const PlacedKey& placed : placeKeys(area)) {
        QWidget* view = keyboardBackground_->findChild<QWidget*>(placed.key->outlet,
                                                                 Qt::FindDirectChildrenOnly);
        view->setGeometry(placed.frame.toRect());
    }
    resize(area + QSize(2 * margin, 2 * margin));
    emit keyAreaResized(*keyboarSize_);
}

// A store without keyboard settings shows the base size.
void KeyboardVC::readZoomFactors() {
    width_ = settingsKBModal_ ? keyboardZoomFactor(settingsKBModal_->widthZoom) : 1.0;
    height_ = settingsKBModal_ ? keyboardZoomFactor(settingsKBModal_->heightZoom) : 1.0;
}

void KeyboardVC::applyZoomFactors() {
    const QSizeF zoomed = zoomedKeyboardSize(width_, height_);
    setKeyboardSize(zoomed.width(), zoomed.height());
}

void KeyboardVC::storeZoom(int widthPercent, int heightPercent) {
    std::cout << "VALLLLLS " << widthPercent << "," << heightPercent << std::endl;
    if (!settingsKBModal_) return;
    settingsKBModal_->widthZoom = widthPercent;
    settingsKBModal_->heightZoom = heightPercent;
    platform::settingsStore().save();
}

void KeyboardVC::zoomOut() {
    hideXYWindowWhileZooming();
    if (height_ > minimumZoom) height_ -= zoomStep;
    if (width_ > minimumZoom) width_ -= zoomStep;
    height_ = clampedFactor(height_);
    width_ = clampedFactor(width_);
    // The stored percents come from the width factor alone, rounded toward a multiple of 5 as
    // the stored zoom always was.
    const int base = static_cast<int>(width_ * 100);
    const int r = base % 5;
    int widthPercent = base, heightPercent = base;
    if (r == 1 || r == 2) widthPercent = base - r;
    if (r == 3 || r == 4) widthPercent = heightPercent = base + r;
    storeZoom(clampedPercent(widthPercent), clampedPercent(heightPercent));
    applyZoomFactors();
}

void KeyboardVC::zoomIn() {
    hideXYWindowWhileZooming();
    if (height_ <= maximumZoom) height_ += zoomStep;
    if (width_ <= maximumZoom) width_ += zoomStep;
    height_ = clampedFactor(height_);
    width_ = clampedFactor(width_);
    const int base = static_cast<int>(width_ * 100);
    const int percent = clampedPercent(base + base % 5);
    storeZoom(percent, percent);
    std::cout << "Hieght :" << shortest(height_) << "\nwidth :" << shortest(width_) << std::endl;
    applyZoomFactors();
}

void KeyboardVC::reloadZoomFromSettings() {
    fetchSettings();
    readZoomFactors();
    applyZoomFactors();
}

void KeyboardVC::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::RightButton) return QWidget::mousePressEvent(event);
    event->accept();
    emit rightMouseDown();
}
