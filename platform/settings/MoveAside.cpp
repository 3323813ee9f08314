#include "platform/settings/MoveAside.h"

#include <QDateTime>

#include <string>

namespace platform {

std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file) {
    const auto stamp = QDateTime::currentDateTime().toString("yyyyMMdd-hhmmss").toStdString();
    const auto base = file.string() + ".damaged-" + stamp;
    std::error_code error;
    for (int n = 0; n < 100; ++n) {
        const std::filesystem::path aside = n == 0 ? base : base + "-" + std::to_string(n);
        if (std::filesystem::exists(aside, error)) continue;
        std::filesystem::rename(file, aside, error);
        if (error) return std::nullopt;
        return aside;
    }
    return std::nullopt;
}

}  // namespace platform
