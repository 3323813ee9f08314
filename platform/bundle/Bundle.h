#pragma once

#include <QDir>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

namespace platform {

// The program's resources folder: data model, string tables, images, scripts. Its help pages
// lie beside it, in the folder "help".
class Bundle {
  public:
    explicit Bundle(QDir root);
    // The resources found relative to the program: in PREFIX/share/corvane-accessibility when it
    // runs from PREFIX/bin, in share/corvane-accessibility beside it in the build tree.
    static Bundle& main();

    QString rootPath() const { return root_.absolutePath(); }
    // "" when the bundle has no such file. `name` is one of the program's own resource names.
    QString pathForResource(const QString& name, const QString& type,
                            const QString& subdirectory = {}) const;

    // The path of a help page ("user-guide.en.html"); "" when the program has no such page.
    QString helpPage(const QString& fileName) const;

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
