#pragma once

#include <QDir>
#include <QString>

#include <optional>

#include "platform/login/LoginItems.h"

namespace platform {

// Login items as XDG autostart entries: the program's item is
// corvane-accessibility.desktop in the user's autostart folder, and any entry there whose
// command runs the program counts as one of its items.
class XdgAutostartLoginItems final : public LoginItems {
  public:
    // `program` is the program's absolute path.
    XdgAutostartLoginItems(QString program, QDir autostartFolder);
    // This program in $XDG_CONFIG_HOME/autostart.
    XdgAutostartLoginItems();

    bool contains() const override;
    bool add() override;
    bool remove() override;

    // The Exec value that runs `program` with no argument, quoted and escaped per the
    // freedesktop.org Desktop Entry standard.
    static QString execValue(const QString& program);
    // The program that an Exec value, as written in an entry, runs; absent when malformed.
    static std::optional<QString> programOfExec(const QString& value);

  private:
    // The entries of the folder that start the program.
    QStringList itemFiles() const;

    QString program_;
    QDir folder_;
};

}  // namespace platform
