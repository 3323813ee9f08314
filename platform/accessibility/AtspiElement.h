#pragma once

#include "platform/accessibility/Accessibility.h"

typedef struct _AtspiAccessible AtspiAccessible;

namespace platform {

// An element of another application over AT-SPI. Holds a reference to libatspi's proxy object;
// every read is one or a few calls to the application, bounded by libatspi's timeout.
class AtspiElement final : public AccessibleElement {
  public:
    // Takes over the caller's reference; null gives null.
    static Element adopt(AtspiAccessible* object);
    // Adds a reference of its own; null gives null.
    static Element retain(AtspiAccessible* object);
    ~AtspiElement() override;
    AtspiElement(const AtspiElement&) = delete;
    AtspiElement& operator=(const AtspiElement&) = delete;

    AtspiAccessible* object() const { return object_; }

    bool isSameElement(const AccessibleElement& other) const override;
    QStringList attributeNames() const override;
    std::optional<QString> role() const override;
    std::optional<QString> subrole() const override;
    std::optional<QString> title() const override;
    std::optional<QString> value() const override;
    std::optional<QString> description() const override;
    Element parent() const override;
    std::optional<QPointF> position() const override;
    std::optional<QSizeF> size() const override;
    std::optional<QString> selectedText() const override;
    std::optional<TextRange> selectedTextRange() const override;
    bool setSelectedTextRange(TextRange range) override;
    std::optional<bool> isFocused() const override;
    bool isEditable() const override;
    qint32 processIdentifier() const override;
    QStringList actionNames() const override;
    QString actionDescription(const QString& action) const override;
    bool performAction(const QString& action) override;

  private:
    explicit AtspiElement(AtspiAccessible* object) : object_(object) {}
    // "push button"; absent when the application does not answer.
    std::optional<QString> atspiRoleName() const;
    bool isPassword() const;
    // The text of an element whose text may be read.
    std::optional<QString> readableText() const;
    int actionIndex(const QString& action) const;

    AtspiAccessible* object_;
};

}  // namespace platform
