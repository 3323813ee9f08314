#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

namespace fakes {

// Runs `work(i)` for every i below `count`, spread over the cores.
template <typename Work>
void inParallel(std::size_t count, const Work& work) {
    std::atomic<std::size_t> next = 0;
    std::vector<std::thread> workers;
    for (unsigned i = 0; i < std::max(1u, std::thread::hardware_concurrency()); ++i)
        workers.emplace_back([&] {
            for (std::size_t j; (j = next++) < count;) work(j);
        });
    for (auto& worker : workers) worker.join();
}

}  // namespace fakes
