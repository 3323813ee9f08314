#pragma once

#include <QList>
#include <QStringList>
#include <QUrl>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/input/KeyGrabs.h"
#include "platform/screenreader/ScreenReader.h"
#include "platform/speech/SpeechCommandRecognizer.h"
#include "platform/speech/SpeechVoices.h"
#include "platform/status/StatusArea.h"
#include "platform/workspace/Workspace.h"

namespace fakes {

// The screen reader setting as a plain field; every switch is recorded.
class FakeScreenReader final : public platform::ScreenReader {
  public:
    std::optional<bool> enabled = false;
    std::vector<bool> switches;
    bool setEnabled(bool on) override {
        switches.push_back(on);
        if (!enabled) return false;
        enabled = on;
        return true;
    }
    std::optional<bool> isEnabled() const override { return enabled; }

    // Whether a screen reader runs; whether one is installed to launch; each launch's `ended`.
    bool running = false;
    bool installed = false;
    std::vector<std::function<void()>> launches;
    bool isRunning() const override { return running; }
    bool launch(std::function<void()> ended) override {
        if (!installed) return false;
        launches.push_back(std::move(ended));
        return true;
    }
    int preferencesOpened = 0;
    bool openPreferences() override {
        if (!installed) return false;
        ++preferencesOpened;
        return true;
    }
};

// Records each address; the test ends each opening with finishOpening.
class FakeWorkspace final : public platform::Workspace {
  public:
    QList<QUrl> opened;
    std::vector<Opened> pending;
    bool openURL(const QUrl& url, Opened done) override {
        opened << url;
        pending.push_back(std::move(done));
        return true;
    }
    void finishOpening(bool succeeded) {
        for (auto& done : std::exchange(pending, {})) {
            if (done) done(succeeded);
        }
    }
};

class FakeRecognizer final : public platform::SpeechCommandRecognizer {
  public:
    QStringList commands;
    platform::CommandRisks risks;
    QString title;
    QString language;
    // Set to make the start fail for this reason.
    platform::ListeningFailure refusal;
    bool listening = false;
    void setCommands(const QStringList& phrases) override { commands = phrases; }
    void setCommandRisks(const platform::CommandRisks& r) override { risks = r; }
    void setDisplayedCommandsTitle(const QString& t) override { title = t; }
    void setLanguage(const QString& l) override { language = l; }
    bool startListening() override { return listening = !refusal; }
    void stopListening() override { listening = false; }
    bool isListening() const override { return listening; }
    platform::ListeningFailure failure() const override { return refusal; }
};

// Hands out recognisers while `available`; keeps a pointer to the last one made. The models
// are those of `models`, by language.
class FakeSpeechRecognition final : public platform::SpeechRecognition {
  public:
    bool available = true;
    std::map<QString, platform::SpeechModelInfo> models;
    // Handed to every recogniser made: its start fails for this reason.
    platform::ListeningFailure refusal;
    int made = 0;
    FakeRecognizer* last = nullptr;
    std::unique_ptr<platform::SpeechCommandRecognizer> makeRecognizer() override {
        if (!available) return nullptr;
        ++made;
        auto recognizer = std::make_unique<FakeRecognizer>();
        recognizer->refusal = refusal;
        last = recognizer.get();
        return recognizer;
    }
    std::optional<platform::SpeechModelInfo> speechModel(const QString& language) const override {
        const auto found = models.find(language);
        if (found == models.end()) return std::nullopt;
        return found->second;
    }
};

// Records each grab; a grab holds while its token lives.
class FakeKeyGrabs final : public platform::KeyGrabs {
  public:
    struct Grab {
        std::uint16_t keyCode;
        platform::ModifierFlags flags;
        std::shared_ptr<bool> held;
        std::function<void()> pressed;
    };
    std::vector<Grab> grabs;
    // The desktop refuses every grab (another client holds the key).
    bool refused = false;
    // The grabs whose tokens still live.
    int held() const {
        return int(std::count_if(grabs.begin(), grabs.end(), [](auto& g) { return *g.held; }));
    }
    platform::MonitorToken grabKey(std::uint16_t keyCode, platform::ModifierFlags flags,
                                   std::function<void()> pressed) override {
        if (refused) return {};
        auto held = std::make_shared<bool>(true);
        grabs.push_back({keyCode, flags, held, std::move(pressed)});
        return platform::MonitorToken([held] { *held = false; });
    }
};

// The voices to hand out; each request waits until the test calls finishListing.
class FakeSpeechVoices final : public platform::SpeechVoices {
  public:
    QList<Voice> voices;
    std::vector<Listed> pending;
    void listVoices(Listed listed) override { pending.push_back(std::move(listed)); }
    void finishListing() {
        for (auto& listed : std::exchange(pending, {})) listed(voices);
    }
};

// A status area that is there or not; a test posts the change notification itself.
class FakeStatusArea final : public platform::StatusArea {
  public:
    bool available = true;
    bool isAvailable() const override { return available; }
};

}  // namespace fakes
