#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/bundle/Bundle.h"

namespace {

// What the code under test writes on stderr while it lives.
class CapturedErrors {
  public:
    CapturedErrors() : previous_(std::cerr.rdbuf(text_.rdbuf())) {}
    ~CapturedErrors() { std::cerr.rdbuf(previous_); }
    std::string text() const { return text_.str(); }
    int count(const std::string& word) const {
        int n = 0;
        const auto all = text();
        for (auto at = all.find(word); at != std::string::npos; at = all.find(word, at + 1)) ++n;
        return n;
    }

  private:
    std::ostringstream text_;
    std::streambuf* previous_;
};

class BundleTest : public ::testing::Test {
  protected:
    void table(const QString& language, const std::string& json) {
        QDir(root.path()).mkpath("lang/" + language + ".lproj");
        std::ofstream(root.filePath("lang/" + language + ".lproj/Localizable.json").toStdString())
            << json;
    }
    QString lookUp(const QString& key, const QString& language) const {
        return bundle.localizedString(key, {}, {}, language);
    }
    QTemporaryDir root;
    platform::Bundle bundle{QDir(root.path())};
};

TEST_F(BundleTest, ValueThatIsNoStringShowsTheKeyAndIsToldOnce) {
    table("fr", R"({"Keyboard": "Clavier", "Speech Over": 5, "Radar Mouse": null})");
    CapturedErrors errors;
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(lookUp("Keyboard", "fr"), "Clavier");
        EXPECT_EQ(lookUp("Speech Over", "fr"), "Speech Over");
        EXPECT_EQ(lookUp("Radar Mouse", "fr"), "Radar Mouse");
    }
    EXPECT_EQ(errors.count("not strings"), 1) << errors.text();
    EXPECT_NE(errors.text().find("2 values"), std::string::npos) << errors.text();
}

TEST_F(BundleTest, MalformedTableIsToldOnceAndItsKeysShow) {
    struct Case {
        const char* name;
        const char* json;
    };
    for (const auto c : {Case{"cut short", R"({"Keyboard": "Clavier", )"},
                         Case{"an array", R"(["Keyboard", "Clavier"])"}}) {
        SCOPED_TRACE(c.name);
        platform::Bundle fresh{QDir(root.path())};
        table("da", c.json);
        CapturedErrors errors;
        EXPECT_EQ(fresh.localizedString("Keyboard", {}, {}, "da"), "Keyboard");
        EXPECT_EQ(fresh.localizedString("Help", {}, {}, "da"), "Help");
        EXPECT_EQ(errors.count("is malformed"), 1) << errors.text();
    }
}

}  // namespace
