#pragma once

#include <QVariant>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The entities of the settings store, each attribute with its type and default: a resource of
// the program (resources/model/SettingsModel.json).
struct DataModel {
    enum class Type { Integer, Double, String, Boolean };
    struct Attribute {
        std::string name;
        Type type;
        QVariant defaultValue;
        // The bounds the settings panes give a number; outside them a stored value is brought
        // to the nearer bound, or to the default where no bound means anything (a colour index).
        std::optional<double> minimum = std::nullopt, maximum = std::nullopt;
        bool outOfRangeIsDefault = false;

        // A value read from a store, kept within the bounds.
        QVariant bounded(const QVariant& value) const;
    };
    std::map<std::string, std::vector<Attribute>> entities;

    // What the program's code reads and writes: each entity with the attributes it needs.
    using Requirements = std::map<std::string, std::vector<std::string>>;

    // Throws std::runtime_error with the reason when the file is missing or malformed, or
    // lacks an entity or attribute of `required`.
    static DataModel load(const QString& path, const Requirements& required = {});
    const std::vector<Attribute>* attributesOf(const std::string& entity) const;
    // Values of a new record: every attribute at its default.
    std::map<std::string, QVariant> defaultsOf(const std::string& entity) const;
};

}  // namespace platform
