#pragma once

#include <QString>

#include <optional>

namespace platform {

// What an element's states say about its lines of text.
enum class TextLines { unknown, single, multi };

struct AxRole {
    QString role;
    std::optional<QString> subrole;
    bool operator==(const AxRole&) const = default;
};

// The program's role for an AT-SPI role name as atspi_role_get_name gives it ("push button").
// Text roles become text fields or areas by their lines; any other role keeps its name in the
// same form ("AXPushButton").
AxRole axRoleOf(const QString& atspiRoleName, TextLines lines);

// Elements whose text must never be read.
bool isPasswordRole(const QString& atspiRoleName);

}  // namespace platform
