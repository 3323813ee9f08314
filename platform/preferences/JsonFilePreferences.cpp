#include "platform/preferences/JsonFilePreferences.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>

#include <iostream>

namespace platform {
namespace {

class JsonFileDomain final : public MemoryPreferenceDomain {
  public:
    explicit JsonFileDomain(QString path) : path_(std::move(path)) {
        QFile file(path_);
        if (!file.open(QIODevice::ReadOnly)) return;
        QJsonParseError error{};
        const auto document = QJsonDocument::fromJson(file.readAll(), &error);
        if (error.error != QJsonParseError::NoError || !document.isObject()) {
            std::cerr << "Preferences: ignoring unreadable " << path_.toStdString() << "\n";
            return;
        }
        values_ = document.object().toVariantMap();
    }

  protected:
    bool store() override {
        QDir().mkpath(QFileInfo(path_).absolutePath());
        QSaveFile file(path_);
        if (!file.open(QIODevice::WriteOnly)) return false;
        file.write(QJsonDocument(QJsonObject::fromVariantMap(values_)).toJson());
        return file.commit();
    }

  private:
    QString path_;
};

}  // namespace

JsonFilePreferences::JsonFilePreferences(QDir folder) : folder_(std::move(folder)) {}

QDir JsonFilePreferences::defaultFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                "/corvane-accessibility");
}

QString JsonFilePreferences::fileOf(const QString& domain) const {
    QString name = domain;
    for (auto& c : name) {
        if (c == '/' || c == '\\' || c.unicode() < 0x20) c = '_';
    }
    if (name.isEmpty() || name.startsWith('.')) name.prepend('_');
    return folder_.filePath(name + ".json");
}

std::unique_ptr<MemoryPreferenceDomain> JsonFilePreferences::makeDomain(const QString& name) {
    return std::make_unique<JsonFileDomain>(fileOf(name));
}

}  // namespace platform
