#include "platform/speech/SpeechModel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace platform {

namespace {

constexpr int levelsBelow = 2;

// The folder and the folders below it, level by level, each level in name order.
std::vector<QStringList> foldersByLevel(const QString& folder) {
    std::vector<QStringList> levels = {{folder}};
    for (int level = 0; level < levelsBelow; ++level) {
        QStringList below;
        for (const QString& parent : levels.back())
            for (const QFileInfo& child :
                 QDir(parent).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
                below << child.filePath();
        levels.push_back(below);
    }
    return levels;
}

bool holdsAcousticModel(const QString& folder) {
    for (const char* file : {"mdef", "means", "variances", "transition_matrices"})
        if (!QFileInfo(folder + '/' + file).isFile()) return false;
    return true;
}

// A model's own dictionary dwarfs any word list beside it.
QString largestDictionary(const QStringList& folders) {
    QFileInfo largest;
    for (const QString& folder : folders)
        for (const QFileInfo& file : QDir(folder).entryInfoList({"*.dict"}, QDir::Files))
            if (!largest.exists() || file.size() > largest.size()) largest = file;
    return largest.exists() ? largest.filePath() : QString();
}

}  // namespace

std::optional<SpeechModel> SpeechModel::find(const QString& folder) {
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) return std::nullopt;
    SpeechModel model{.folder = folder, .acousticModel = {}, .dictionary = {}};
    for (const QStringList& level : foldersByLevel(folder)) {
        for (const QString& candidate : level)
            if (model.acousticModel.isEmpty() && holdsAcousticModel(candidate))
                model.acousticModel = candidate;
        if (model.dictionary.isEmpty()) model.dictionary = largestDictionary(level);
    }
    if (model.acousticModel.isEmpty() || model.dictionary.isEmpty()) return std::nullopt;
    return model;
}

QStringList SpeechModel::phones() const {
    QFile file(dictionary);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray text = file.readAll();
    // Each line is a word, then its phones.
    std::unordered_set<std::string_view> found;
    const std::string_view all(text.constData(), std::size_t(text.size()));
    for (std::size_t line = 0; line < all.size();) {
        const std::size_t end = std::min(all.find('\n', line), all.size());
        bool word = true;
        for (std::size_t at = line; at < end;) {
            at = all.find_first_not_of(" \t\r", at);
            if (at >= end) break;
            const std::size_t stop = std::min(all.find_first_of(" \t\r\n", at), end);
            if (!word) found.insert(all.substr(at, stop - at));
            word = false;
            at = stop;
        }
        line = end + 1;
    }
    QStringList phones;
    for (std::string_view phone : found)
        phones << QString::fromUtf8(phone.data(), qsizetype(phone.size()));
    std::sort(phones.begin(), phones.end());
    return phones;
}

}  // namespace platform
