#include "platform/settings/DataModel.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <stdexcept>

namespace platform {
namespace {

DataModel::Type parseType(const QString& name, const std::string& where) {
    static const std::map<QString, DataModel::Type> types{{"integer", DataModel::Type::Integer},
                                                          {"double", DataModel::Type::Double},
                                                          {"string", DataModel::Type::String},
                                                          {"boolean", DataModel::Type::Boolean}};
    const auto found = types.find(name);
    if (found == types.end()) throw std::runtime_error("unknown type of " + where);
    return found->second;
}

QVariant typed(const QJsonValue& value, DataModel::Type type) {
    switch (type) {
        case DataModel::Type::Integer:
            return QVariant::fromValue<qlonglong>(value.toInteger());
        case DataModel::Type::Double:
            return value.toDouble();
        case DataModel::Type::String:
            return value.toString();
        case DataModel::Type::Boolean:
            return value.toBool();
    }
    return {};
}

}  // namespace

DataModel DataModel::load(const QString& path, const Requirements& required) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            "cannot read the data model " +
            (path.isEmpty() ? std::string("(it is not installed)") : path.toStdString()));
    QJsonParseError error{};
    const auto document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        throw std::runtime_error("malformed data model " + path.toStdString());

    DataModel model;
    const auto entities = document.object();
    for (auto entity = entities.begin(); entity != entities.end(); ++entity) {
        auto& attributes = model.entities[entity.key().toStdString()];
        const auto fields = entity.value().toObject();
        for (auto field = fields.begin(); field != fields.end(); ++field) {
            const auto where = entity.key().toStdString() + "." + field.key().toStdString();
            const auto declaration = field.value().toObject();
            const auto type = parseType(declaration.value("type").toString(), where);
            if (!declaration.contains("default"))
                throw std::runtime_error("no default for " + where);
            Attribute attribute{field.key().toStdString(), type,
                                typed(declaration.value("default"), type)};
            if (declaration.contains("minimum"))
                attribute.minimum = declaration.value("minimum").toDouble();
            if (declaration.contains("maximum"))
                attribute.maximum = declaration.value("maximum").toDouble();
            attribute.outOfRangeIsDefault = declaration.value("outOfRange") == "default";
            attributes.push_back(std::move(attribute));
        }
    }
    for (const auto& [entity, names] : required) {
        const auto* attributes = model.attributesOf(entity);
        if (!attributes)
            throw std::runtime_error("the data model " + path.toStdString() + " has no entity " +
                                     entity);
        for (const auto& name : names)
            if (std::none_of(attributes->begin(), attributes->end(),
                             [&](const Attribute& a) { return a.name == name; }))
                throw std::runtime_error("the data model " + path.toStdString() + " has no " +
                                         entity + "." + name);
    }
    return model;
}

QVariant DataModel::Attribute::bounded(const QVariant& value) const {
    if (type != Type::Integer && type != Type::Double) return value;
    const double number = value.toDouble();
    const double lower = minimum.value_or(number), upper = maximum.value_or(number);
    if (number >= lower && number <= upper) return value;
    if (outOfRangeIsDefault) return defaultValue;
    const double nearer = std::clamp(number, lower, upper);
    return type == Type::Integer ? QVariant::fromValue<qlonglong>(qlonglong(nearer))
                                 : QVariant(nearer);
}

const std::vector<DataModel::Attribute>* DataModel::attributesOf(const std::string& entity) const {
    const auto found = entities.find(entity);
    return found == entities.end() ? nullptr : &found->second;
}

std::map<std::string, QVariant> DataModel::defaultsOf(const std::string& entity) const {
    std::map<std::string, QVariant> values;
    if (const auto* attributes = attributesOf(entity))
        for (const auto& attribute : *attributes) values[attribute.name] = attribute.defaultValue;
    return values;
}

}  // namespace platform
