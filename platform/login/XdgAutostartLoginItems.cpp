#include "platform/login/XdgAutostartLoginItems.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace platform {
namespace {

const QString itemFileName = QStringLiteral("corvane-accessibility.desktop");
const QString entryGroup = QStringLiteral("[Desktop Entry]");
// Characters that a backslash escapes inside a quoted Exec argument.
const QString quotedEscapes = QStringLiteral("\"`$\\");

// The Desktop Entry string escapes, which apply before Exec's own quoting.
QString escapeString(const QString& value) {
    QString escaped;
    for (const QChar c : value) {
        switch (c.unicode()) {
            case '\\':
                escaped += QStringLiteral("\\\\");
                break;
            case '\n':
                escaped += QStringLiteral("\\n");
                break;
            case '\t':
                escaped += QStringLiteral("\\t");
                break;
            case '\r':
                escaped += QStringLiteral("\\r");
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

QString unescapeString(const QString& value) {
    QString plain;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar next = i + 1 < value.size() ? value.at(i + 1) : QChar();
        if (value.at(i) != '\\' || next.isNull()) {
            plain += value.at(i);
            continue;
        }
        switch (next.unicode()) {
            case 's':
                plain += ' ';
                break;
            case 'n':
                plain += '\n';
                break;
            case 't':
                plain += '\t';
                break;
            case 'r':
                plain += '\r';
                break;
            case '\\':
                plain += '\\';
                break;
            // Not a string escape: left for Exec's quoting to read.
            default:
                plain += '\\';
                plain += next;
        }
        ++i;
    }
    return plain;
}

// The keys of the [Desktop Entry] group, values as written.
QHash<QString, QString> readEntry(const QString& path) {
    QHash<QString, QString> keys;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return keys;
    bool inEntry = false;
    for (const auto& raw : QString::fromUtf8(file.readAll()).split('\n')) {
        const QString line = raw.trimmed();
        if (line.startsWith('[')) {
            inEntry = line == entryGroup;
            continue;
        }
        const auto equals = line.indexOf('=');
        if (!inEntry || line.startsWith('#') || equals <= 0) continue;
        keys.insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    return keys;
}

// Paths compared as the file system resolves them; a bare name is looked up on PATH.
QString resolved(const QString& program) {
    const QString path = program.contains('/') ? program : QStandardPaths::findExecutable(program);
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

}  // namespace

XdgAutostartLoginItems::XdgAutostartLoginItems(QString program, QDir autostartFolder)
    : program_(std::move(program)), folder_(std::move(autostartFolder)) {}

XdgAutostartLoginItems::XdgAutostartLoginItems()
    : XdgAutostartLoginItems(
          QCoreApplication::applicationFilePath(),
          QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
               "/autostart")) {}

QString XdgAutostartLoginItems::execValue(const QString& program) {
    QString quoted = QStringLiteral("\"");
    for (const QChar c : program) {
        if (quotedEscapes.contains(c)) quoted += '\\';
        quoted += c;
        // A lone % would start a field code.
        if (c == '%') quoted += '%';
    }
    quoted += '"';
    return escapeString(quoted);
}

std::optional<QString> XdgAutostartLoginItems::programOfExec(const QString& value) {
    const QString exec = unescapeString(value);
    qsizetype i = 0;
    while (i < exec.size() && exec.at(i).isSpace()) ++i;
    if (i == exec.size()) return std::nullopt;
    const bool quoted = exec.at(i) == '"';
    if (quoted) ++i;
    QString program;
    for (; i < exec.size(); ++i) {
        const QChar c = exec.at(i);
        if (quoted && c == '"') return program;
        if (!quoted && c.isSpace()) break;
        if (c == '%') {
            if (i + 1 == exec.size() || exec.at(i + 1) != '%') return std::nullopt;
            ++i;
        } else if (quoted && c == '\\' && i + 1 < exec.size() &&
                   quotedEscapes.contains(exec.at(i + 1))) {
            ++i;
        }
        program += exec.at(i);
    }
    if (quoted) return std::nullopt;
    return program;
}

QStringList XdgAutostartLoginItems::itemFiles() const {
    QStringList files;
    const QString mine = resolved(program_);
    for (const auto& name : folder_.entryList({"*.desktop"}, QDir::Files)) {
        const auto keys = readEntry(folder_.filePath(name));
        // Entries the session skips start nothing.
        if (keys.value("Hidden") == "true" || keys.value("X-GNOME-Autostart-enabled") == "false")
            continue;
        const auto program = programOfExec(keys.value("Exec"));
        if (program && !program->isEmpty() && resolved(*program) == mine)
            files << folder_.filePath(name);
    }
    return files;
}

bool XdgAutostartLoginItems::contains() const {
    return !itemFiles().isEmpty();
}

bool XdgAutostartLoginItems::add() {
    if (!folder_.mkpath(".")) return false;
    QSaveFile file(folder_.filePath(itemFileName));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) return false;
    // TryExec lets the session skip the entry once the program is removed.
    file.write((entryGroup + "\nType=Application\nName=Corvane Accessibility\nExec=" +
                execValue(program_) + "\nTryExec=" + escapeString(program_) + "\n")
                   .toUtf8());
    return file.commit();
}

bool XdgAutostartLoginItems::remove() {
    bool removedAll = true;
    for (const auto& path : itemFiles()) removedAll = QFile::remove(path) && removedAll;
    return removedAll;
}

}  // namespace platform
