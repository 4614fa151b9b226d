// SPDX-License-Identifier: MIT
#include "imagefile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qixusb_sim {
namespace {

std::string Reason(int error)
{
    return std::strerror(error);
}

std::string Folder(const std::string &path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseName(const std::string &path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool WriteAll(int fd, const uint8_t *data, size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= size_t(written);
    }
    return true;
}

bool ReadAll(int fd, uint8_t *data, size_t size)
{
    size_t done = 0;
    while (done < size) {
        const ssize_t got = ::pread(fd, data + done, size - done, off_t(done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        done += size_t(got);
    }
    return true;
}

bool SameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

std::string Resolved(const std::string &path)
{
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

// Another process may replace the image (by a save of its own) between our
// open and our lock; then the lock sits on a file nobody will read again,
// and the open is tried anew. A few tries are plenty.
constexpr int kOpenTries = 5;
} // namespace

std::optional<ImageFile> ImageFile::Open(const std::string &path, EepromImage *image, std::string *error)
{
    auto fail = [&](const std::string &reason) {
        *error = reason;
        return std::nullopt;
    };
    for (int attempt = 0; attempt < kOpenTries; ++attempt) {
        // Non-blocking, so that a FIFO cannot hold up the start; it is refused below.
        const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) {
            const int openError = errno;
            struct stat link;
            // Only "no such file" makes a new image: a dangling link is something.
            if (openError != ENOENT || ::lstat(path.c_str(), &link) == 0)
                return fail("cannot open EEPROM image " + path + ": " + Reason(openError));
            ImageFile created(Resolved(Folder(path)) + "/" + BaseName(path), -1);
            std::string temporary;
            created.m_fd = created.WriteTemporary(*image, &temporary, error);
            if (created.m_fd < 0) {
                *error = "cannot create EEPROM image " + path + ": " + *error;
                return std::nullopt;
            }
            // link() never replaces: if another process created the image
            // meanwhile, that one is opened instead.
            const bool linked = ::link(temporary.c_str(), created.m_path.c_str()) == 0;
            const int linkError = errno;
            ::unlink(temporary.c_str());
            if (linked)
                return created;
            if (linkError != EEXIST)
                return fail("cannot create EEPROM image " + path + ": " + Reason(linkError));
            continue;
        }
        ImageFile file(Resolved(path), fd);
        struct stat opened;
        if (::fstat(fd, &opened) != 0)
            return fail("cannot read EEPROM image " + path + ": " + Reason(errno));
        if (!S_ISREG(opened.st_mode))
            return fail("EEPROM image " + path + " is not a regular file");
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            if (errno == EWOULDBLOCK)
                return fail("EEPROM image " + path + " is in use by another process");
            return fail("cannot lock EEPROM image " + path + ": " + Reason(errno));
        }
        struct stat current;
        if (::stat(file.m_path.c_str(), &current) != 0 || !SameFile(opened, current))
            continue;
        if (opened.st_size != off_t(image->size()))
            return fail("EEPROM image " + path + " holds " + std::to_string(opened.st_size) + " bytes, not 8192");
        EepromImage bytes;
        if (!ReadAll(fd, bytes.data(), bytes.size()))
            return fail("cannot read EEPROM image " + path + ": " + Reason(errno ? errno : EIO));
        *image = bytes;
        return file;
    }
    return fail("EEPROM image " + path + " keeps being replaced by another process");
}

ImageFile::ImageFile(ImageFile &&other) noexcept
    : m_path(std::move(other.m_path)), m_fd(std::exchange(other.m_fd, -1))
{
}

ImageFile &ImageFile::operator=(ImageFile &&other) noexcept
{
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_path = std::move(other.m_path);
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

ImageFile::~ImageFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

int ImageFile::WriteTemporary(const EepromImage &image, std::string *temporary, std::string *error) const
{
    std::string name = Folder(m_path) + "/." + BaseName(m_path) + ".XXXXXX";
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        *error = Reason(errno);
        return -1;
    }
    struct stat current;
    const mode_t mode = m_fd >= 0 && ::fstat(m_fd, &current) == 0 ? current.st_mode & 07777 : 0644;
    // Locked before anyone can find it under the image's name.
    if (::fchmod(fd, mode) != 0 || !WriteAll(fd, image.data(), image.size()) || ::fsync(fd) != 0
        || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        *error = Reason(errno ? errno : EIO);
        ::close(fd);
        ::unlink(name.c_str());
        return -1;
    }
    *temporary = name;
    return fd;
}

bool ImageFile::Save(const EepromImage &image, std::string *error)
{
    std::string temporary;
    const int fd = WriteTemporary(image, &temporary, error);
    if (fd < 0)
        return false;
    if (::rename(temporary.c_str(), m_path.c_str()) != 0) {
        *error = Reason(errno);
        ::close(fd);
        ::unlink(temporary.c_str());
        return false;
    }
    // The rename itself reaches the disk with the folder.
    const int folder = ::open(Folder(m_path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    // The new file is locked already; the old one's lock goes with it.
    ::close(m_fd);
    m_fd = fd;
    return true;
}

} // namespace qixusb_sim
