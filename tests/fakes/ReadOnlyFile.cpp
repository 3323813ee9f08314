#include "tests/fakes/ReadOnlyFile.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace fakes {

ReadOnlyFile::ReadOnlyFile(std::filesystem::path file)
    : file_(std::move(file)), mode_(std::filesystem::status(file_).permissions()) {
    std::filesystem::permissions(file_, std::filesystem::perms::owner_read |
                                            std::filesystem::perms::group_read |
                                            std::filesystem::perms::others_read);
    if (::geteuid() == 0) immutable_ = setImmutable(true);
}

ReadOnlyFile::~ReadOnlyFile() {
    if (immutable_) setImmutable(false);
    std::error_code ignored;
    std::filesystem::permissions(file_, mode_, ignored);
}

bool ReadOnlyFile::refusesWriters() const {
    const int fd = ::open(file_.c_str(), O_WRONLY);
    if (fd >= 0) ::close(fd);
    return fd < 0;
}

bool ReadOnlyFile::setImmutable(bool on) const {
    const int fd = ::open(file_.c_str(), O_RDONLY);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return done;
}

}  // namespace fakes
