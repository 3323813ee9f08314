#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <QStyle>

#include <optional>

class QStyleOptionButton;

// A key of the on-screen keyboard. Its title is drawn as text exactly as it stands: an "&" is
// an ampersand, never a mnemonic, and a lone combining mark is drawn as the font draws it.
// The button never takes the keyboard focus from the application being typed into. It is drawn
// once into a picture for each change of what it shows, and painted from that picture: a beam
// sweeping over the keys repaints them many times a second.
class KeyButton : public QAbstractButton {
    Q_OBJECT
  public:
    explicit KeyButton(QWidget* parent = nullptr);

    // The modifier keys' caption: centred, in its own font and colour.
    struct TitleStyle {
        QFont font;
        QColor color;
        bool operator==(const TitleStyle&) const = default;
    };

    // A plain title in the key's own font and colour.
    void setTitle(const QString& title);
    void setAttributedTitle(const QString& title, const TitleStyle& style);
    QString title() const { return title_; }
    // Absent for a plain title.
    const std::optional<TitleStyle>& titleStyle() const { return titleStyle_; }

    // A null image removes it.
    void setImage(const QImage& image);
    QImage image() const { return image_; }

    // The accessibility help (what the key does) and label (what it is called).
    void setAccessibilityHelp(const QString& help) { setAccessibleDescription(help); }
    void setAccessibilityLabel(const QString& label) { setAccessibleName(label); }

    // A square key two lines of its font high; the keyboard's layout stretches it.
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    // What the picture depends on besides the title and the image.
    struct Look {
        QStyle::State state;
        QSize size;
        qreal ratio = 0;
        qint64 palette = 0;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        bool operator==(const Look&) const = default;
    };

    void showTitle(const QString& title, const std::optional<TitleStyle>& style);
    void chooseTitleFont();
    void drawPicture(const QStyleOptionButton& option);
    void changed();

    QString title_;
    std::optional<TitleStyle> titleStyle_;
    QFont titleFont_;
    QImage image_;
    QImage picture_;
    Look pictured_;
};
