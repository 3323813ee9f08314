#pragma once

#include <QPointer>
#include <QSizeF>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

#include "Screens/keyboard/KeyButton.h"
#include "Screens/keyboard/KeyboardKeys.h"
#include "Screens/keyboard/StickyModifiers.h"
#include "Screens/keyboard/keyboardValues.h"
#include "model/SettingsKeyboardModal.h"
#include "platform/notifications/NotificationCenter.h"

// The content of the keyboard panel: the key area with its 78 keys, the zoom and close buttons
// and the suggestion bar, with a 10-point margin all round. A key hands its command text to the
// typing service, the function row posts media keys or runs scripts unless fn is on, and after
// every key the one-shot modifiers are released and every caption redrawn. It follows the
// layout and zoom chosen in the settings window.
class RotatingArc2;

class KeyboardVC : public QWidget {
    Q_OBJECT
  public:
    explicit KeyboardVC(QWidget* parent = nullptr);

    // The key area at the base size of the user defaults, or at `width` x `height`.
    void loadKeyboardSize();
    void setKeyboardSize(double width, double height);
    // The minus and plus buttons: both axes by 5 per cent of the base, within 75 to 150.
    void zoomOut();
    void zoomIn();
    void resetOneShotModifiers();
    void refreshKeyTitles();
    // The zoom the settings window stored.
    void reloadZoomFromSettings();

    using TypingEntry = void (keyboardValues::*)(const QString&);
    void pressKeyboardKey(const QString& command, TypingEntry entry);
    void pressFunctionKey(const QString& command, std::int32_t mediaKey);
    void pressScriptFunctionKey(const QString& script, const QString& command);

    // The button of an outlet name ("aKey", "f1Key", "decreaseButton"); null for another name.
    KeyButton* key(const QString& outlet) const;
    // The area the keys fill, for a view laid over them.
    QWidget* keyArea() const { return keyboardBackground_; }
    // The key area's size last applied.
    std::optional<QSizeF> keyboardSize() const { return keyboarSize_; }
    // Current zoom factors, 1.0 = 100 per cent.
    double widthFactor() const { return width_; }
    double heightFactor() const { return height_; }

    static constexpr int margin = 10;

    // The radar beam that scans over the keys.
    RotatingArc2* rotatingArc = nullptr;

  signals:
    // A right mouse button went down over the keyboard (for the radar beam over the keys).
    void rightMouseDown();
    // The key area has a new size; the panel follows it.
    void keyAreaResized(QSizeF size);

  protected:
    void mousePressEvent(QMouseEvent* event) override;

  private:
    void viewDidLoad();
    void checkKeyboardLayout();
    void buildKeys();
    void perform(const KeyboardKey& key);
    void fetchSettings();
    void storeZoom(int widthPercent, int heightPercent);
    void readZoomFactors();
    // The key area at the base size times the current factors.
    void applyZoomFactors();

    QPointer<QWidget> keyboardBackground_;
    std::optional<QSizeF> keyboarSize_;
    std::shared_ptr<SettingsKeyboardModal> settingsKBModal_;
    std::unique_ptr<StickyModifiers> modifiers_;
    double height_ = 0;
    double width_ = 0;
    platform::ObserverToken layoutObserver_;
    platform::ObserverToken zoomObserver_;
};
