#include <QAccessible>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <functional>

#include "Screens/keyboard/CaptionFont.h"
#include "Screens/keyboard/KeyButton.h"

namespace {

constexpr QSize keySize(60, 40);

QImage rendered(KeyButton& button) {
    button.resize(keySize);
    QImage image(keySize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    button.render(&image);
    return image;
}

// The empty key with `text` drawn over it by QPainter itself, with or without mnemonics.
QImage drawnDirectly(const QString& text, int extraFlags = 0) {
    KeyButton empty;
    QImage image = rendered(empty);
    QPainter painter(&image);
    painter.setFont(empty.font());
    painter.setPen(empty.palette().color(QPalette::ButtonText));
    painter.drawText(QRect(QPoint(0, 0), keySize), Qt::AlignCenter | extraFlags, text);
    return image;
}

TEST(KeyButtonTest, TitlesAreDrawnAsTheirTextWithoutMnemonics) {
    // An ampersand, an ampersand before a letter, a lone combining grave accent, and a Hebrew
    // letter with its combining dot.
    for (const QString& title : {QString("&"), QString("&x"), QString(QChar(0x0300)),
                                QString::fromUcs4(U"\u05D5\u05BC", 2)}) {
        SCOPED_TRACE(title.toStdString());
        KeyButton button;
        button.setTitle(title);
        EXPECT_EQ(button.title(), title);
        EXPECT_TRUE(button.shortcut().isEmpty());
        // Screen readers read the caption itself.
        EXPECT_EQ(QAccessible::queryAccessibleInterface(&button)->text(QAccessible::Name), title);
        const QImage image = rendered(button);
        EXPECT_EQ(image, drawnDirectly(title));
        KeyButton empty;
        EXPECT_NE(image, rendered(empty)) << "nothing was drawn";
    }
    KeyButton button;
    button.setTitle("&x");
    EXPECT_NE(rendered(button), drawnDirectly("&x", Qt::TextShowMnemonic))
        << "drawn as a mnemonic: an underlined x without the ampersand";
}

// The Hebrew accents that the common fonts lack come from a font that has them, not as boxes.
TEST(KeyButtonTest, TitlesTakeCharactersTheirFontLacksFromAFontThatHasThem) {
    for (const char32_t accent : {U'\u059C', U'\u059E'}) {
        SCOPED_TRACE(static_cast<unsigned>(accent));
        const QString title = QString::fromUcs4(&accent, 1);
        KeyButton button;
        QTextLayout layout(title, titleFont(button.font(), title));
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        const auto runs = layout.glyphRuns();
        ASSERT_FALSE(runs.isEmpty());
        for (const QGlyphRun& run : runs) {
            EXPECT_TRUE(run.rawFont().supportsCharacter(accent))
                << run.rawFont().familyName().toStdString();
        }
    }
    // A title the font has keeps the font as it is.
    KeyButton button;
    EXPECT_EQ(titleFont(button.font(), "a"), button.font());
}

TEST(KeyButtonTest, AttributedTitleUsesItsFontAndColourAndPlainTitleDropsThem) {
    KeyButton button;
    QFont font = button.font();
    font.setPointSizeF(13);
    button.setAttributedTitle("fn", {font, Qt::red});
    ASSERT_TRUE(button.titleStyle().has_value());
    const QImage red = rendered(button);
    int redPixels = 0;
    for (int y = 0; y < red.height(); ++y)
        for (int x = 0; x < red.width(); ++x) {
            const QColor pixel = red.pixelColor(x, y);
            redPixels += pixel.red() > 200 && pixel.green() < 80 && pixel.blue() < 80;
        }
    EXPECT_GT(redPixels, 0);
    button.setTitle("fn");
    EXPECT_FALSE(button.titleStyle().has_value());
    EXPECT_EQ(rendered(button), drawnDirectly("fn"));
}

// A key painted once keeps a picture of itself; after every change of what it shows it looks as a
// key that shows the same from the start.
TEST(KeyButtonTest, ItsPictureFollowsEveryChangeOfWhatItShows) {
    QImage square(16, 16, QImage::Format_ARGB32_Premultiplied);
    square.fill(Qt::black);
    QFont big;
    big.setPointSizeF(15);
    struct Change {
        const char* name;
        std::function<void(KeyButton&)> apply;
    };
    const Change changes[] = {
        {"a new caption", [](KeyButton& key) { key.setTitle("b"); }},
        {"an attributed caption",
         [&](KeyButton& key) {
             key.setAttributedTitle("a", {big, Qt::red});
         }},
        {"an image", [&](KeyButton& key) { key.setImage(square); }},
        {"pressed", [](KeyButton& key) { key.setDown(true); }},
        {"a new size", [](KeyButton& key) { key.resize(keySize + QSize(8, 4)); }},
        {"a new font", [&](KeyButton& key) { key.setFont(big); }},
        {"a new palette",
         [](KeyButton& key) {
             QPalette palette = key.palette();
             palette.setColor(QPalette::Button, Qt::yellow);
             palette.setColor(QPalette::ButtonText, Qt::blue);
             key.setPalette(palette);
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        KeyButton key, fresh;
        key.setTitle("a");
        fresh.setTitle("a");
        fresh.resize(keySize);
        const QImage before = rendered(key);
        change.apply(key);
        change.apply(fresh);
        const QSize size = key.size();
        const auto render = [size](KeyButton& button) {
            QImage image(size, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            button.render(&image);
            return image;
        };
        const QImage after = render(key);
        EXPECT_EQ(after, render(fresh));
        EXPECT_NE(after, before) << "the change shows";
    }
}

TEST(KeyButtonTest, ImageIsDrawnAndRemovedAndTheKeyNeverTakesFocus) {
    KeyButton button;
    EXPECT_EQ(button.focusPolicy(), Qt::NoFocus);
    KeyButton empty;
    const QImage bare = rendered(empty);
    QImage square(16, 16, QImage::Format_ARGB32_Premultiplied);
    square.fill(Qt::black);
    button.setImage(square);
    EXPECT_NE(rendered(button), bare);
    button.setImage({});
    EXPECT_EQ(rendered(button), bare);
}

}  // namespace
