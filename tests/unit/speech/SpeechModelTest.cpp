#include <QFile>

#include <gtest/gtest.h>

#include <functional>

#include "platform/speech/SpeechModel.h"
#include "platform/speech/SphinxSpeechRecognition.h"
#include "tests/fakes/SpeechModelFolders.h"

namespace {

using platform::SpeechModel;

// Where a layout's acoustic model and dictionary are found, relative to the folder given;
// empty when no model is found there.
struct LayoutCase {
    const char* name;
    std::function<bool(fakes::SpeechModelFolders&)> make;
    const char* given;
    const char* acousticModel;
    const char* dictionary;
};

TEST(SpeechModelTest, TheModelIsFoundByItsOwnFilesWhateverTheirNames) {
    using Folders = fakes::SpeechModelFolders;
    const LayoutCase cases[] = {
        {"Debian's layout under other names",
         [](Folders& f) {
             return f.linkEnglishAcousticModel("voix/acoustique") &&
                    f.linkEnglishDictionary("voix/mots.dict");
         },
         "voix", "voix/acoustique", "voix/mots.dict"},
        {"all in one folder",
         [](Folders& f) {
             return f.linkEnglishAcousticModel("flat") && f.linkEnglishDictionary("flat/en.dict");
         },
         "flat", "flat", "flat/en.dict"},
        {"two levels down, beside a smaller word list",
         [](Folders& f) {
             return f.linkEnglishAcousticModel("models/fr/fr-ptm") &&
                    f.linkEnglishDictionary("models/fr/fr.dict") &&
                    f.write("models/fr/extra.dict", "bonjour b o n j u r\n");
         },
         "models", "models/fr/fr-ptm", "models/fr/fr.dict"},
        {"the nearest dictionary wins over a larger one further down",
         [](Folders& f) {
             return f.linkEnglishAcousticModel("near/am") &&
                    f.linkEnglishDictionary("near/am/deep.dict") &&
                    f.write("near/own.dict", "oui w iy\n");
         },
         "near", "near/am", "near/own.dict"},
        {"no dictionary", [](Folders& f) { return f.linkEnglishAcousticModel("nodict/am"); },
         "nodict", "", ""},
        {"an acoustic model without its variances",
         [](Folders& f) {
             return f.linkEnglishAcousticModel("partial/am") &&
                    QFile::remove(f.path("partial/am/variances")) &&
                    f.linkEnglishDictionary("partial/words.dict");
         },
         "partial", "", ""},
        {"three levels down is too deep",
         [](Folders& f) {
             return f.linkEnglishAcousticModel("deep/a/b/c") &&
                    f.linkEnglishDictionary("deep/words.dict");
         },
         "deep", "", ""},
        {"a folder that does not exist", [](Folders&) { return true; }, "missing", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Folders folders;
        ASSERT_TRUE(c.make(folders));
        const auto model = SpeechModel::find(folders.path(c.given));
        ASSERT_EQ(model.has_value(), *c.acousticModel != 0);
        if (!model) continue;
        EXPECT_EQ(model->folder, folders.path(c.given));
        EXPECT_EQ(model->acousticModel, folders.path(c.acousticModel));
        EXPECT_EQ(model->dictionary, folders.path(c.dictionary));
    }
    EXPECT_FALSE(SpeechModel::find(""));
}

TEST(SpeechModelTest, DebiansEnglishModelIsFoundWhereItLies) {
    const QString folder = platform::SphinxSpeechRecognition::defaultModelFolder("en");
    const auto model = SpeechModel::find(folder);
    ASSERT_TRUE(model);
    EXPECT_EQ(model->acousticModel, folder + "/en-us");
    EXPECT_EQ(model->dictionary, folder + "/cmudict-en-us.dict");
    // Every phone of the English model, each once.
    EXPECT_EQ(model->phones(),
              QString("AA AE AH AO AW AY B CH D DH EH ER EY F G HH IH IY JH K L M N NG OW OY P R "
                      "S SH T TH UH UW V W Y Z ZH")
                  .split(' '));
}

TEST(SpeechModelTest, PhonesAreThoseTheDictionarySpellsWith) {
    fakes::SpeechModelFolders folders;
    ASSERT_TRUE(folders.linkEnglishAcousticModel("fr/am"));
    ASSERT_TRUE(folders.write("fr/fr.dict",
                              "deux d eu\n"
                              "dix\td i s\r\n"
                              "dix(2)  d i z\n"
                              "\n"
                              "à a\n"));
    const auto model = SpeechModel::find(folders.path("fr"));
    ASSERT_TRUE(model);
    EXPECT_EQ(model->phones(), (QStringList{"a", "d", "eu", "i", "s", "z"}));
}

}  // namespace
