#pragma once

#include <QDir>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

namespace platform {

// The program's resources folder: data model, string tables, images, scripts.
class Bundle {
  public:
    explicit Bundle(QDir root);
    // The installed resources, or the source tree's when the program runs from its build.
    static Bundle& main();

    QString rootPath() const { return root_.absolutePath(); }
    // "" when the bundle has no such file. `name` is one of the program's own resource names.
    QString pathForResource(const QString& name, const QString& type,
                            const QString& subdirectory = {}) const;

    // Names of the language folders ("en", "pt-BR", "Base"), without the ".lproj".
    QStringList localizations() const;
    // The string of `key` in `table` ("Localizable" when empty) of one language folder;
    // `value`, or else the key itself, when the folder or table lacks it.
    QString localizedString(const QString& key, const QString& value, const QString& table,
                            const QString& localization) const;
    // The lookup in the language the system prefers (the folder chooser's, once one is set).
    QString localizedString(const QString& key, const QString& value = {},
                            const QString& table = {}) const;
    void setLocalizationChooser(std::function<QString()> chooser) { chooser_ = std::move(chooser); }

  private:
    QString systemLocalization() const;
    const QHash<QString, QString>& table(const QString& localization, const QString& name) const;

    QDir root_;
    std::function<QString()> chooser_;
    mutable QHash<QString, QHash<QString, QString>> tables_;
};

}  // namespace platform
