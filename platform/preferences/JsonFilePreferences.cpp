#include "platform/preferences/JsonFilePreferences.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>

#include <iostream>

#include "platform/notifications/NotificationCenter.h"
#include "platform/preferences/PreferenceFileNames.h"
#include "platform/settings/MoveAside.h"
#include "platform/settings/SettingsNotices.h"

namespace platform {
namespace {

class JsonFileDomain final : public MemoryPreferenceDomain {
  public:
    JsonFileDomain(QString path, NotificationCenter* notices)
        : path_(std::move(path)), notices_(notices) {
        QFile file(path_);
        if (!file.exists()) return;
        if (!file.open(QIODevice::ReadOnly)) {
            // Not ours to replace: the file may be fine, only out of reach.
            writable_ = false;
            std::cerr << "Preferences: " << path_.toStdString() << " cannot be read ("
                      << file.errorString().toStdString()
                      << "); it is left as it is and these preferences are kept in memory.\n";
            report(file.errorString(), {});
            return;
        }
        QJsonParseError error{};
        const auto document = QJsonDocument::fromJson(file.readAll(), &error);
        file.close();
        if (error.error == QJsonParseError::NoError && document.isObject()) {
            values_ = document.object().toVariantMap();
            return;
        }
        const auto reason = error.error != QJsonParseError::NoError
                                ? error.errorString()
                                : QStringLiteral("it holds no JSON object");
        const auto aside = moveAside(path_.toStdString());
        writable_ = aside.has_value();
        std::cerr << "Preferences: " << path_.toStdString() << " is unreadable ("
                  << reason.toStdString() << "); "
                  << (aside ? "it was moved to " + aside->string() + " and they start anew"
                            : std::string("it cannot be moved aside, so it is left as it is "
                                          "and these preferences are kept in memory"))
                  << ".\n";
        report(reason, aside);
    }

    void opened() override {
        if (notices_ && pendingReport_)
            notices_->post(settingsNotices::reset, this, *pendingReport_);
        pendingReport_.reset();
    }

  protected:
    bool store() override {
        if (!writable_) return false;
        QDir().mkpath(QFileInfo(path_).absolutePath());
        QSaveFile file(path_);
        const auto bytes = QJsonDocument(QJsonObject::fromVariantMap(values_)).toJson();
        // QSaveFile commits what got out when a buffered write fails only at its flush or a write
        // comes out short (a full disk): both are checked before the commit.
        if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush() &&
            file.commit())
            return true;
        const auto reason = file.errorString();
        file.cancelWriting();
        std::cerr << "Preferences: " << path_.toStdString() << " could not be saved ("
                  << reason.toStdString() << "); the file is left as it was.\n";
        if (notices_)
            notices_->post(settingsNotices::saveFailed, this,
                           {{"file", path_}, {"reason", path_ + ": " + reason}});
        return false;
    }

  private:
    // Told once the domain is opened: the alert's texts read the interface language from the
    // standard domain, which may be this one.
    void report(const QString& reason, const std::optional<std::filesystem::path>& movedTo) {
        QVariantMap info{{"file", path_}, {"reason", reason}};
        if (movedTo)
            info.insert("movedTo", QString::fromStdString(movedTo->string()));
        else
            info.insert("inMemory", true);
        pendingReport_ = std::move(info);
    }

    QString path_;
    NotificationCenter* notices_;
    std::optional<QVariantMap> pendingReport_;
    // False while a file that could not be read stands in the way: it is never overwritten.
    bool writable_ = true;
};

}  // namespace

JsonFilePreferences::JsonFilePreferences(QDir folder, NotificationCenter* notices)
    : folder_(std::move(folder)), notices_(notices) {}

QDir JsonFilePreferences::defaultFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                "/corvane-accessibility");
}

QString JsonFilePreferences::fileOf(const QString& domain) const {
    return folder_.filePath(preferenceFileName(domain));
}

QString JsonFilePreferences::formerFileOf(const QString& domain) const {
    return folder_.filePath(formerPreferenceFileName(domain));
}

std::unique_ptr<MemoryPreferenceDomain> JsonFilePreferences::makeDomain(const QString& name) {
    QString path = fileOf(name);
    const QString former = formerFileOf(name);
    // Earlier versions named the file after the domain: it is taken over once, under the new name.
    if (former != path && QFile::exists(former) && !QFile::exists(path) &&
        !QFile::rename(former, path)) {
        std::cerr << "Preferences: " << former.toStdString() << " cannot be renamed to "
                  << path.toStdString() << "; it is used under its old name.\n";
        path = former;
    }
    return std::make_unique<JsonFileDomain>(path, notices_);
}

}  // namespace platform
