#pragma once

#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace platform {

// A selection or caret in a text element, in UTF-16 code units as QString counts them. A caret
// is a range of length 0.
struct TextRange {
    qint64 location = 0;
    qint64 length = 0;
    bool operator==(const TextRange&) const = default;
};

// The attribute names an element lists, as the program's element routines compare them.
namespace attribute {
inline const QString role = QStringLiteral("AXRole");
inline const QString subrole = QStringLiteral("AXSubrole");
inline const QString title = QStringLiteral("AXTitle");
inline const QString value = QStringLiteral("AXValue");
inline const QString description = QStringLiteral("AXDescription");
inline const QString parent = QStringLiteral("AXParent");
inline const QString position = QStringLiteral("AXPosition");
inline const QString size = QStringLiteral("AXSize");
inline const QString focused = QStringLiteral("AXFocused");
inline const QString selectedText = QStringLiteral("AXSelectedText");
inline const QString selectedTextRange = QStringLiteral("AXSelectedTextRange");
}  // namespace attribute

// The roles that the program tells apart; other elements get a role of the same "AX" form.
namespace role {
inline const QString textField = QStringLiteral("AXTextField");
inline const QString textArea = QStringLiteral("AXTextArea");
inline const QString searchField = QStringLiteral("AXSearchField");
inline const QString secureTextField = QStringLiteral("AXSecureTextField");
inline const QString application = QStringLiteral("AXApplication");
inline const QString systemWide = QStringLiteral("AXSystemWide");
}  // namespace role

class AccessibleElement;
// A user-interface element of some application, or null for none.
using Element = std::shared_ptr<AccessibleElement>;

// One element of another application (or of this one), reached through the desktop's
// accessibility service. Every read asks the element's application; an application that does
// not answer in time gives an absent result, never a hang.
class AccessibleElement {
  public:
    virtual ~AccessibleElement() = default;

    // Whether both handles reach the same element of the same application.
    virtual bool isSameElement(const AccessibleElement& other) const = 0;
    // The attribute names (`attribute::`) this element answers, role first.
    virtual QStringList attributeNames() const = 0;

    // Absent when the element cannot be read.
    virtual std::optional<QString> role() const = 0;
    // `role::secureTextField` for a password field; absent for most elements.
    virtual std::optional<QString> subrole() const = 0;
    virtual std::optional<QString> title() const = 0;
    // The text of a text element, the number of a value element; never a password's text.
    virtual std::optional<QString> value() const = 0;
    virtual std::optional<QString> description() const = 0;
    // The enclosing element; null for an application, the top of every lineage.
    virtual Element parent() const = 0;
    // The top-left corner in screen points, origin at the top left of the main display.
    virtual std::optional<QPointF> position() const = 0;
    virtual std::optional<QSizeF> size() const = 0;
    // Absent for elements without text and for password fields.
    virtual std::optional<QString> selectedText() const = 0;
    virtual std::optional<TextRange> selectedTextRange() const = 0;
    // Selects the range, or places the caret for a length of 0; false when the element refused.
    virtual bool setSelectedTextRange(TextRange range) = 0;
    virtual std::optional<bool> isFocused() const = 0;
    virtual bool isEditable() const = 0;
    // 0 when unknown.
    virtual qint32 processIdentifier() const = 0;

    virtual QStringList actionNames() const = 0;
    // Empty when the element has no such action.
    virtual QString actionDescription(const QString& action) const = 0;
    // False when the element has no such action or refused it.
    virtual bool performAction(const QString& action) = 0;
};

// The desktop's accessibility service. Main thread only.
class Accessibility {
  public:
    virtual ~Accessibility() = default;

    // Whether the program can read other applications' elements. With `prompt`, an untrusted
    // program first asks the desktop to turn accessibility on.
    virtual bool isProcessTrusted(bool prompt) = 0;
    // The root of every application's elements; null when the service cannot be reached.
    virtual Element systemWideElement() = 0;
    // The deepest element under a screen point (origin at the top left), in the window that a
    // click there would reach; null when there is none.
    virtual Element elementAtPosition(QPointF point) = 0;
    // The element with the keyboard focus in any application; null when there is none.
    virtual Element focusedElement() = 0;
};

}  // namespace platform
