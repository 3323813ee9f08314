// Keys typed a second by the on-screen keyboard's typing service into another application:
// a 200-character text of the French layout, plain, shifted, option and composed keys, posted
// through XTest to a private Xvfb and read by a peer client, each run timed until the peer has
// received the last character.
//
//   typing_bench [benchmark flags]

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "tests/desktop/support/TypingDesktop.h"

namespace {

constexpr int kFrenchLayout = 104;
constexpr std::size_t kTextLength = 200;

struct Key {
    const char* command;
    bool shift;
    bool option;
};

// Ten keys, each one character: four plain, two shifted, two with option, two composed.
const Key kCycle[] = {
    {"Press Q", false, false},     {"Press R", false, false}, {"Press T", false, false},
    {"Press space", false, false}, {"Press T", true, false},  {"Press M", true, false},
    {"Press B", false, true},      {"Press O", false, true},  {"Press number 2", false, false},
    {"Press E", false, true},
};
constexpr const char* kCycleText = "art T?ßœéê";

struct Totals {
    std::size_t characters = 0;
    double seconds = 0;
    bool textArrived = true;
};
Totals totals;

desktop::TypingDesktop* typing = nullptr;

void TypeMixedText(benchmark::State& state) {
    std::string expected;
    for (std::size_t i = 0; i < kTextLength / std::size(kCycle); ++i) expected += kCycleText;
    for (auto _ : state) {
        typing->peer.clear();
        const auto start = std::chrono::steady_clock::now();
        for (std::size_t i = 0; i < kTextLength; ++i) {
            const Key& key = kCycle[i % std::size(kCycle)];
            typing->type(key.command, key.shift, key.option);
        }
        const bool arrived = typing->peer.waitFor(
            [&expected] { return typing->peer.typedText().size() >= expected.size(); });
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count());
        totals.characters += kTextLength;
        totals.seconds += elapsed.count();
        totals.textArrived = totals.textArrived && arrived && typing->peer.typedText() == expected;
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kTextLength));
}
BENCHMARK(TypeMixedText)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    desktop::TypingDesktop session;
    session.useLayout(kFrenchLayout);
    if (!session.peer.focus()) {
        std::fprintf(stderr, "the peer window did not get the keyboard focus\n");
        return 1;
    }
    typing = &session;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    if (!totals.textArrived) std::printf("the peer did not receive the text as typed\n");
    std::printf("keys typed a second into a peer: %.0f (target 500)\n",
                totals.characters / totals.seconds);
    return totals.textArrived ? 0 : 1;
}
