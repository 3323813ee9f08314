#include "platform/bundle/Bundle.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include <iostream>
#include <string>

namespace platform {

Bundle::Bundle(QDir root) : root_(std::move(root)) {}

namespace {

// The program's data folder as the install prefix lays it out beside bin/, then as the build tree
// lays it out beside the program itself.
const char* const dataFolders[] = {"/../share/corvane-accessibility",
                                   "/share/corvane-accessibility"};

QDir programDataFolder() {
    const auto program =
        QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    for (const char* folder : dataFolders) {
        QDir data(program + folder);
        if (data.exists("resources")) return QDir(data.canonicalPath());
    }
    std::cerr << "The program's resources are in neither " << program.toStdString()
              << dataFolders[0] << " nor " << program.toStdString() << dataFolders[1]
              << "; its settings, texts and help cannot be found.\n";
    return QDir(program + dataFolders[0]);
}

}  // namespace

Bundle& Bundle::main() {
    static Bundle bundle(QDir(programDataFolder().filePath("resources")));
    return bundle;
}

QString Bundle::helpPage(const QString& fileName) const {
    // Only plain names: a page is a file of the help folder, never a path.
    if (fileName.isEmpty() || fileName.contains('/') || fileName.startsWith('.')) return {};
    const auto path = QDir::cleanPath(root_.filePath("../help/" + fileName));
    return QFileInfo(path).isFile() ? path : QString();
}

QString Bundle::pathForResource(const QString& name, const QString& type,
                                const QString& subdirectory) const {
    const auto file = name + (type.isEmpty() ? QString() : "." + type);
    const auto path =
        subdirectory.isEmpty() ? root_.filePath(file) : root_.filePath(subdirectory + "/" + file);
    return QFile::exists(path) ? path : QString();
}

QStringList Bundle::localizations() const {
    QStringList names;
    for (const auto& folder : QDir(root_.filePath("lang")).entryList({"*.lproj"}, QDir::Dirs))
        names << folder.chopped(6);
    return names;
}

const QHash<QString, QString>& Bundle::table(const QString& localization,
                                             const QString& name) const {
    const auto cacheKey = localization + "/" + name;
    if (auto found = tables_.find(cacheKey); found != tables_.end()) return *found;
    auto& strings = tables_[cacheKey];
    // Only folder names the bundle really has; never a path made from a caller's text.
    if (!localizations().contains(localization)) return strings;
    QFile file(root_.filePath("lang/" + localization + ".lproj/" + name + ".json"));
    if (!file.open(QIODevice::ReadOnly)) return strings;
    // Each table is read once, so each fault is told once.
    QJsonParseError error{};
    const auto document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        std::cerr << "The string table " << file.fileName().toStdString() << " is malformed ("
                  << (error.error != QJsonParseError::NoError
                          ? error.errorString().toStdString() + " at offset " +
                                std::to_string(error.offset)
                          : std::string("no JSON object"))
                  << "); its texts show as their keys.\n";
        return strings;
    }
    const auto object = document.object();
    int skipped = 0;
    for (auto it = object.begin(); it != object.end(); ++it) {
        // Anything but a string would show as a blank label; the key is better than nothing.
        if (it.value().isString())
            strings.insert(it.key(), it.value().toString());
        else
            ++skipped;
    }
    if (skipped > 0)
        std::cerr << "The string table " << file.fileName().toStdString() << " has " << skipped
                  << " values that are not strings; their keys show instead.\n";
    return strings;
}

QString Bundle::localizedString(const QString& key, const QString& value, const QString& tableName,
                                const QString& localization) const {
    const auto& strings = table(localization, tableName.isEmpty() ? "Localizable" : tableName);
    if (auto found = strings.find(key); found != strings.end()) return *found;
    return value.isEmpty() ? key : value;
}

QString Bundle::localizedString(const QString& key, const QString& value,
                                const QString& tableName) const {
    return localizedString(key, value, tableName, chooser_ ? chooser_() : systemLocalization());
}

QString Bundle::systemLocalization() const {
    const auto available = localizations();
    for (const auto& language : QLocale::system().uiLanguages()) {
        if (available.contains(language)) return language;
        if (available.contains(language.left(2))) return language.left(2);
    }
    return "Base";
}

}  // namespace platform
