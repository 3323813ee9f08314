#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QAbstractButton;

// The settings window's caption font, "PT Sans Caption", at `pointSize`; bold for titles.
QFont settingsFont(qreal pointSize, bool bold = false);

// Button titles of the settings panes: the text in a colour, in the caption font.
// Centred, 14 points.
void setButtonTitle(QAbstractButton* button, const QString& text, const QColor& color);
// The button's own font and alignment.
void setButtonTitleKeepingAlignment(QAbstractButton* button, const QString& text,
                                    const QColor& color);
// Bold at `size`; right-aligned while the interface language is Hebrew, left otherwise.
void setBoldButtonTitle(QAbstractButton* button, const QString& text, const QColor& color,
                        qreal size);

// The alignment and colour a button's title was given; centred until a title function ran.
Qt::Alignment buttonTitleAlignment(const QAbstractButton* button);
QColor buttonTitleColor(const QAbstractButton* button);
