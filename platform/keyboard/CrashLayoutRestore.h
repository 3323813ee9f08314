#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// Puts the desktop's keyboard layouts back when the program dies of a fatal signal (a crash, an
// abort): the handler locks the user's group and starts setxkbmap with the user's layout list,
// both prepared beforehand, since a dying process can do little more. One instance at a time.
class CrashLayoutRestore {
  public:
    explicit CrashLayoutRestore(const QString& displayName);
    ~CrashLayoutRestore();
    CrashLayoutRestore(const CrashLayoutRestore&) = delete;
    CrashLayoutRestore& operator=(const CrashLayoutRestore&) = delete;

    // What a fatal signal does from now on: lock `group` (nothing when negative) and, when
    // `setxkbmapArguments` is not empty, run setxkbmap with them without waiting for it.
    void prepare(int group, const QStringList& setxkbmapArguments);
};

}  // namespace platform
