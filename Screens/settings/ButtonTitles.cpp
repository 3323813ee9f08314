#include "Screens/settings/ButtonTitles.h"

#include <QAbstractButton>
#include <QPalette>

#include "Screens/L102Language.h"
#include "Screens/keyboard/CaptionFont.h"

namespace {

// The title's look is kept on the button, so a later title can keep its alignment and a
// painted button (PaneButton) draws it.
const char* const alignmentProperty = "titleAlignment";

void applyTitle(QAbstractButton* button, const QString& text, const QColor& color,
                Qt::Alignment alignment) {
    button->setProperty(alignmentProperty, int(alignment));
    auto palette = button->palette();
    palette.setColor(QPalette::ButtonText, color);
    palette.setColor(QPalette::WindowText, color);
    button->setPalette(palette);
    button->setText(text);
    button->update();
}

}  // namespace

QFont settingsFont(qreal pointSize, bool bold) {
    auto font = captionFont(pointSize);
    font.setBold(bold);
    return font;
}

void setButtonTitle(QAbstractButton* button, const QString& text, const QColor& color) {
    if (!button) return;
    button->setFont(settingsFont(14));
    applyTitle(button, text, color, Qt::AlignCenter);
}

void setButtonTitleKeepingAlignment(QAbstractButton* button, const QString& text,
                                    const QColor& color) {
    if (!button) return;
    applyTitle(button, text, color, buttonTitleAlignment(button));
}

void setBoldButtonTitle(QAbstractButton* button, const QString& text, const QColor& color,
                        qreal size) {
    if (!button) return;
    button->setFont(settingsFont(size, true));
    const bool hebrew = L102Language::currentLanguage() == "he";
    // Absolute: the side is chosen here, not flipped again by the right-to-left layout.
    applyTitle(button, text, color,
               (hebrew ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute | Qt::AlignVCenter);
}

Qt::Alignment buttonTitleAlignment(const QAbstractButton* button) {
    const auto stored = button->property(alignmentProperty);
    return stored.isValid() ? Qt::Alignment(stored.toInt()) : Qt::Alignment(Qt::AlignCenter);
}

QColor buttonTitleColor(const QAbstractButton* button) {
    return button->palette().color(QPalette::ButtonText);
}
