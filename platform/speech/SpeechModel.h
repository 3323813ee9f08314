#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace platform {

// A PocketSphinx model, found in a folder by its own files whatever they are named: the
// acoustic model is the folder that holds "mdef", "means", "variances" and
// "transition_matrices", the dictionary the largest "*.dict" file. Both are looked for in the
// folder and two levels below it, the nearest first.
struct SpeechModel {
    QString folder;
    QString acousticModel;
    QString dictionary;

    static std::optional<SpeechModel> find(const QString& folder);
    // The phones the dictionary spells its words with, sorted: the acoustic model knows these.
    QStringList phones() const;
};

}  // namespace platform
