#include "platform/accessibility/AtspiRoles.h"

#include "platform/accessibility/Accessibility.h"

#include <array>

namespace platform {
namespace {

struct RoleRow {
    const char* atspiName;
    // Used when the element's states do not say how many lines it has.
    const QString& role;
    // Whether known lines choose between a field and an area.
    bool byLines;
    const QString* subrole;
};

const QString passwordName = QStringLiteral("password text");

// Single-line "text" is how GTK and Qt expose line edits; AT-SPI's own default for "text" is
// several lines, for "entry" one.
const std::array<RoleRow, 7> roleTable{{
    {"text", role::textArea, true, nullptr},
    {"entry", role::textField, true, nullptr},
    {"password text", role::textField, false, &role::secureTextField},
    {"editbar", role::textField, false, nullptr},
    {"terminal", role::textArea, false, nullptr},
    {"document text", role::textArea, false, nullptr},
    {"desktop frame", role::systemWide, false, nullptr},
}};

QString genericRole(const QString& atspiName) {
    QString name = QStringLiteral("AX");
    bool wordStart = true;
    for (const QChar c : atspiName) {
        if (!c.isLetterOrNumber()) {
            wordStart = true;
            continue;
        }
        name += wordStart ? c.toUpper() : c;
        wordStart = false;
    }
    return name.size() > 2 ? name : QStringLiteral("AXUnknown");
}

}  // namespace

AxRole axRoleOf(const QString& atspiRoleName, TextLines lines) {
    for (const auto& row : roleTable) {
        if (atspiRoleName != QLatin1String(row.atspiName)) continue;
        AxRole result{row.role, row.subrole ? std::optional(*row.subrole) : std::nullopt};
        if (row.byLines && lines != TextLines::unknown)
            result.role = lines == TextLines::single ? role::textField : role::textArea;
        return result;
    }
    return {genericRole(atspiRoleName), std::nullopt};
}

bool isPasswordRole(const QString& atspiRoleName) {
    return atspiRoleName == passwordName;
}

}  // namespace platform
