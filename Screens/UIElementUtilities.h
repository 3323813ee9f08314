#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

#include "platform/accessibility/Accessibility.h"

// A value read from an element's attribute.
using AXValue = std::variant<QString, double, bool, QPointF, QSizeF, QRectF, platform::TextRange,
                             platform::Element>;

// Routines over other applications' user-interface elements: description for the automatic
// keyboard, the focused element for the on-screen keyboard, the login items of the settings.
class UIElementUtilities {
  public:
    UIElementUtilities() = delete;
    using Element = platform::Element;

    static qint32 processIdentifierOfUIElement(const Element& element);
    static QStringList attributeNamesOfUIElement(const Element& element);
    static QStringList actionNamesOfUIElement(const Element& element);
    static QString descriptionOfAction(const QString& action, const Element& element);
    static void performAction(const QString& action, const Element& element);
    // One read of the attribute, listed or not; absent when the element does not answer.
    static std::optional<AXValue> copyAttributeValue(const QString& attribute,
                                                     const Element& element);
    // Only an attribute the element lists, and only when it can be read.
    static std::optional<AXValue> valueOfAttribute(const QString& attribute,
                                                   const Element& element);
    static bool canSetAttribute(const QString& attribute, const Element& element);
    static void setStringValue(const QString& text, const QString& attribute,
                               const Element& element);
    static Element parentOfUIElement(const Element& element);
    static std::optional<AXValue> roleOfUIElement(const Element& element);
    static std::optional<AXValue> titleOfUIElement(const Element& element);
    static bool isApplicationUIElement(const Element& element);

    // Bottom-left screen point to the accessibility service's top-left one; (0, 0) off screen.
    static QPointF carbonScreenPointFromCocoaScreenPoint(QPointF point);
    static QRectF flippedScreenBounds(QRectF bounds);
    // Bottom-left coordinates; the zero rectangle when position or size cannot be read.
    static QRectF frameOfUIElement(const Element& element);

    static QString stringDescriptionOfAXValue(const AXValue& value, bool beingVerbose);
    static std::optional<QString> descriptionOfValue(const std::optional<AXValue>& value,
                                                     bool beingVerbose);
    // As descriptionOfValue, but an element with a title is described by its title.
    static std::optional<QString> descriptionAppNameOfValue(const std::optional<AXValue>& value,
                                                            bool beingVerbose, bool isTitle);
    static std::optional<QString> descriptionAppWindowNameOfValue(
        const std::optional<AXValue>& value, bool beingVerbose, bool isTitle);
    static std::optional<QString> descriptionForUIElement(const Element& element,
                                                          const QString& attribute,
                                                          bool beingVerbose);
    static QString descriptionOfAXDescriptionOfUIElement(const Element& element);
    static QString stringDescriptionOfUIElement(const Element& element);
    static QString actionNameOfUIElement(const Element& element);

    static QStringList lineageOfUIElement(const Element& element);
    // From the application (its title, else its role) down to the element.
    static QStringList appLineageOfUIElement(const Element& element);
    // As the app lineage, but the walk up stops at the window titled "Keyboard".
    static QStringList appWindowLineageOfUIElement(const Element& element);
    static QString lineageDescriptionOfUIElement(const Element& element);
    static QString ApplineageDescriptionOfUIElement(const Element& element);
    static QString AppWindowlineageDescriptionOfUIElement(const Element& element);

    static QString stringDescriptionFocusOfUIElement(const Element& element);
    // "AXTextArea", "AXTextField" or "AXSearchField" for a text element, else "".
    static QString focusValueOfUIElement(const Element& element);

    static bool isInLoginItemsOfUiElement();
    // Whether the login item could be written, or every one removed.
    static bool addToLoginItemsOfUiElement();
    static bool deleteFromLoginItems();

    static int getFocus();
    static void selectWordForRange(qint64 location, qint64 length);
    // Pastes into the focused application.
    static void DCPostCommandAndKey();
    static void hello();

    // How far a walk up another application's element tree goes.
    static constexpr int maximumLineageDepth = 64;
};
