#pragma once

#include <filesystem>

namespace fakes {

// Makes a file or folder unwritable for as long as it lives, also for root (which ignores the mode
// bits): immutable where the file system allows it, mode 0444 besides.
class ReadOnlyFile {
  public:
    explicit ReadOnlyFile(std::filesystem::path file);
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    // Whether a writer opening the file now is refused.
    bool refusesWriters() const;

  private:
    bool setImmutable(bool on) const;

    std::filesystem::path file_;
    std::filesystem::perms mode_;
    bool immutable_ = false;
};

}  // namespace fakes
