#include "platform/accessibility/AtspiElement.h"

#include "platform/accessibility/AtspiInterfaces.h"
#include "platform/accessibility/AtspiRoles.h"
#include "platform/accessibility/TextOffsets.h"
#include "platform/display/DevicePixels.h"

namespace platform {
namespace {

// The error slot of one libatspi call, freed with it.
class CallError {
  public:
    CallError() = default;
    ~CallError() {
        if (error_) g_error_free(error_);
    }
    CallError(const CallError&) = delete;
    CallError& operator=(const CallError&) = delete;

    GError** out() { return &error_; }
    bool failed() const { return error_ != nullptr; }

  private:
    GError* error_ = nullptr;
};

std::optional<QString> takeString(gchar* text, const CallError& error) {
    std::optional<QString> result;
    if (!error.failed() && text) result = QString::fromUtf8(text);
    g_free(text);
    return result;
}

// The element's states, read once; an element whose application has gone is defunct.
class States {
  public:
    explicit States(AtspiAccessible* object) : set_(atspi_accessible_get_state_set(object)) {}
    ~States() {
        if (set_) g_object_unref(set_);
    }
    States(const States&) = delete;
    States& operator=(const States&) = delete;

    bool readable() const { return set_ && !has(ATSPI_STATE_DEFUNCT); }
    bool has(AtspiStateType state) const { return set_ && atspi_state_set_contains(set_, state); }

  private:
    AtspiStateSet* set_;
};

TextLines linesOf(const States& states) {
    if (states.has(ATSPI_STATE_MULTI_LINE)) return TextLines::multi;
    if (states.has(ATSPI_STATE_SINGLE_LINE)) return TextLines::single;
    return TextLines::unknown;
}

// The first selection, or the caret as an empty one, in characters.
std::optional<std::pair<int, int>> selectionOf(AtspiText* text) {
    CallError countError;
    const int count = atspi_text_get_n_selections(text, countError.out());
    if (countError.failed()) return std::nullopt;
    if (count > 0) {
        CallError error;
        AtspiRange* range = atspi_text_get_selection(text, 0, error.out());
        std::optional<std::pair<int, int>> result;
        if (!error.failed() && range) result = std::pair(range->start_offset, range->end_offset);
        if (range) g_boxed_free(ATSPI_TYPE_RANGE, range);
        return result;
    }
    CallError error;
    const int caret = atspi_text_get_caret_offset(text, error.out());
    if (error.failed() || caret < 0) return std::nullopt;
    return std::pair(caret, caret);
}

std::optional<AtspiRect> extentsOf(AtspiAccessible* object) {
    if (!implements(object, atspi_accessible_get_component_iface)) return std::nullopt;
    CallError error;
    AtspiRect* rect =
        atspi_component_get_extents(ATSPI_COMPONENT(object), ATSPI_COORD_TYPE_SCREEN, error.out());
    std::optional<AtspiRect> result;
    if (!error.failed() && rect) result = *rect;
    if (rect) g_boxed_free(ATSPI_TYPE_RECT, rect);
    return result;
}

}  // namespace

Element AtspiElement::adopt(AtspiAccessible* object) {
    if (!object) return nullptr;
    return Element(new AtspiElement(object));
}

Element AtspiElement::retain(AtspiAccessible* object) {
    if (!object) return nullptr;
    return adopt(static_cast<AtspiAccessible*>(g_object_ref(object)));
}

AtspiElement::~AtspiElement() {
    g_object_unref(object_);
}

bool AtspiElement::isSameElement(const AccessibleElement& other) const {
    const auto* atspi = dynamic_cast<const AtspiElement*>(&other);
    if (!atspi) return false;
    if (atspi->object_ == object_) return true;
    const auto* mine = ATSPI_OBJECT(object_);
    const auto* theirs = ATSPI_OBJECT(atspi->object_);
    return mine->app && theirs->app && mine->path && theirs->path &&
           g_strcmp0(mine->app->bus_name, theirs->app->bus_name) == 0 &&
           g_strcmp0(mine->path, theirs->path) == 0;
}

std::optional<QString> AtspiElement::atspiRoleName() const {
    CallError error;
    const AtspiRole atspiRole = atspi_accessible_get_role(object_, error.out());
    if (error.failed()) return std::nullopt;
    CallError nameError;
    return takeString(atspi_role_get_name(atspiRole), nameError);
}

bool AtspiElement::isPassword() const {
    const auto name = atspiRoleName();
    // An element whose role cannot be read is treated as one whose text must stay unread.
    return !name || isPasswordRole(*name);
}

QStringList AtspiElement::attributeNames() const {
    const auto roleName = role();
    if (!roleName) return {};
    QStringList names{attribute::role};
    if (subrole()) names << attribute::subrole;
    names << attribute::title << attribute::description;
    if (*roleName != role::application && *roleName != role::systemWide) names << attribute::parent;
    if (implements(object_, atspi_accessible_get_component_iface))
        names << attribute::position << attribute::size << attribute::focused;
    const bool text = implements(object_, atspi_accessible_get_text_iface);
    const bool password = isPassword();
    if ((text || implements(object_, atspi_accessible_get_value_iface)) && !password)
        names << attribute::value;
    if (text && !password) names << attribute::selectedText << attribute::selectedTextRange;
    return names;
}

std::optional<QString> AtspiElement::role() const {
    const auto name = atspiRoleName();
    if (!name) return std::nullopt;
    return axRoleOf(*name, linesOf(States(object_))).role;
}

std::optional<QString> AtspiElement::subrole() const {
    const auto name = atspiRoleName();
    if (!name) return std::nullopt;
    return axRoleOf(*name, TextLines::unknown).subrole;
}

std::optional<QString> AtspiElement::title() const {
    CallError error;
    return takeString(atspi_accessible_get_name(object_, error.out()), error);
}

std::optional<QString> AtspiElement::description() const {
    CallError error;
    return takeString(atspi_accessible_get_description(object_, error.out()), error);
}

std::optional<QString> AtspiElement::readableText() const {
    if (!implements(object_, atspi_accessible_get_text_iface) || isPassword()) return std::nullopt;
    AtspiText* text = ATSPI_TEXT(object_);
    CallError countError;
    const int count = atspi_text_get_character_count(text, countError.out());
    if (countError.failed() || count < 0) return std::nullopt;
    CallError error;
    return takeString(atspi_text_get_text(text, 0, count, error.out()), error);
}

std::optional<QString> AtspiElement::value() const {
    if (implements(object_, atspi_accessible_get_text_iface)) return readableText();
    if (!implements(object_, atspi_accessible_get_value_iface)) return std::nullopt;
    CallError error;
    const double number = atspi_value_get_current_value(ATSPI_VALUE(object_), error.out());
    if (error.failed()) return std::nullopt;
    return QString::number(number);
}

Element AtspiElement::parent() const {
    const auto roleName = role();
    if (!roleName || *roleName == role::application || *roleName == role::systemWide)
        return nullptr;
    CallError error;
    AtspiAccessible* parent = atspi_accessible_get_parent(object_, error.out());
    if (error.failed()) {
        if (parent) g_object_unref(parent);
        return nullptr;
    }
    return adopt(parent);
}

// Screen extents are the X server's device pixels.
std::optional<QPointF> AtspiElement::position() const {
    const auto rect = extentsOf(object_);
    if (!rect) return std::nullopt;
    return DevicePixels::ofMainScreen().toPoints(QPointF(rect->x, rect->y));
}

std::optional<QSizeF> AtspiElement::size() const {
    const auto rect = extentsOf(object_);
    if (!rect) return std::nullopt;
    return DevicePixels::ofMainScreen().toPoints(QSizeF(rect->width, rect->height));
}

std::optional<QString> AtspiElement::selectedText() const {
    const auto text = readableText();
    if (!text) return std::nullopt;
    const auto selection = selectionOf(ATSPI_TEXT(object_));
    if (!selection) return std::nullopt;
    const auto start = utf16OffsetOf(*text, selection->first);
    return text->mid(start, utf16OffsetOf(*text, selection->second) - start);
}

std::optional<TextRange> AtspiElement::selectedTextRange() const {
    const auto text = readableText();
    if (!text) return std::nullopt;
    const auto selection = selectionOf(ATSPI_TEXT(object_));
    if (!selection) return std::nullopt;
    const auto start = utf16OffsetOf(*text, selection->first);
    return TextRange{start, utf16OffsetOf(*text, selection->second) - start};
}

bool AtspiElement::setSelectedTextRange(TextRange range) {
    if (range.location < 0 || range.length < 0) return false;
    const auto text = readableText();
    if (!text) return false;
    AtspiText* atspiText = ATSPI_TEXT(object_);
    const auto start = static_cast<int>(characterOffsetOf(*text, range.location));
    const auto end = static_cast<int>(characterOffsetOf(*text, range.location + range.length));
    CallError error;
    bool done = false;
    if (start == end) {
        done = atspi_text_set_caret_offset(atspiText, start, error.out());
    } else if (CallError countError; atspi_text_get_n_selections(atspiText, countError.out()) > 0) {
        done = atspi_text_set_selection(atspiText, 0, start, end, error.out());
    } else {
        done = atspi_text_add_selection(atspiText, start, end, error.out());
    }
    return done && !error.failed();
}

std::optional<bool> AtspiElement::isFocused() const {
    const States states(object_);
    if (!states.readable()) return std::nullopt;
    return states.has(ATSPI_STATE_FOCUSED);
}

bool AtspiElement::isEditable() const {
    return States(object_).has(ATSPI_STATE_EDITABLE);
}

qint32 AtspiElement::processIdentifier() const {
    CallError error;
    const guint pid = atspi_accessible_get_process_id(object_, error.out());
    return error.failed() ? 0 : static_cast<qint32>(pid);
}

QStringList AtspiElement::actionNames() const {
    if (!implements(object_, atspi_accessible_get_action_iface)) return {};
    AtspiAction* action = ATSPI_ACTION(object_);
    CallError countError;
    const int count = atspi_action_get_n_actions(action, countError.out());
    QStringList names;
    for (int i = 0; !countError.failed() && i < count; ++i) {
        CallError error;
        names << takeString(atspi_action_get_action_name(action, i, error.out()), error)
                     .value_or(QString());
    }
    return names;
}

int AtspiElement::actionIndex(const QString& action) const {
    return action.isEmpty() ? -1 : static_cast<int>(actionNames().indexOf(action));
}

QString AtspiElement::actionDescription(const QString& action) const {
    const int index = actionIndex(action);
    if (index < 0) return {};
    CallError error;
    return takeString(
               atspi_action_get_action_description(ATSPI_ACTION(object_), index, error.out()),
               error)
        .value_or(QString());
}

bool AtspiElement::performAction(const QString& action) {
    const int index = actionIndex(action);
    if (index < 0) return false;
    CallError error;
    const bool done = atspi_action_do_action(ATSPI_ACTION(object_), index, error.out());
    return done && !error.failed();
}

}  // namespace platform
