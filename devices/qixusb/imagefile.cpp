// SPDX-License-Identifier: MIT
#include "imagefile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <random>
#include <utility>

#include <dirent.h>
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

// The descriptor's file under a path, for giving an unnamed file a name and
// for opening the very file again.
std::string DescriptorPath(int fd)
{
    return "/proc/self/fd/" + std::to_string(fd);
}

// A chroot or a container may have no /proc, and with it no descriptor paths:
// then files are named from the start and writability is asked by path.
bool DescriptorPathsWork()
{
    return ::access("/proc/self/fd", X_OK) == 0;
}

// Whether this user may write the open file, asked of the file itself: its
// mode, its owner and a read-only mount all count; its folder does not.
bool MayWrite(int fd, const std::string &path)
{
    if (!DescriptorPathsWork())
        return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
    const int writer = ::open(DescriptorPath(fd).c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (writer < 0)
        return false;
    ::close(writer);
    return true;
}

// The six characters mkstemp would put in place of XXXXXX.
constexpr int kSuffixLength = 6;
bool IsSuffixCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

std::string RandomSuffix()
{
    static constexpr char kCharacters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device entropy;
    std::uniform_int_distribution<size_t> pick(0, sizeof kCharacters - 2);
    std::string suffix;
    for (int i = 0; i < kSuffixLength; ++i)
        suffix += kCharacters[pick(entropy)];
    return suffix;
}

// Another process may replace the image (by a save of its own) between our
// open and our lock; then the lock sits on a file nobody will read again,
// and the open is tried anew. A few tries are plenty.
constexpr int kOpenTries = 5;
// A fresh random name is taken by chance only; a few tries are plenty too.
constexpr int kNameTries = 100;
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
            Temporary temporary = created.WriteTemporary(*image, error);
            if (temporary.fd < 0)
                return fail("cannot create EEPROM image " + path + ": " + *error);
            created.m_fd = temporary.fd;
            // link() never replaces: if another process created the image
            // meanwhile, that one is opened instead.
            const bool linked = temporary.name.empty()
                                    ? ::linkat(AT_FDCWD, DescriptorPath(temporary.fd).c_str(), AT_FDCWD,
                                               created.m_path.c_str(), AT_SYMLINK_FOLLOW) == 0
                                    : ::link(temporary.name.c_str(), created.m_path.c_str()) == 0;
            const int linkError = errno;
            if (!temporary.name.empty())
                ::unlink(temporary.name.c_str());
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
        // A save puts a new file in place of one name; the others would keep
        // the old bytes, outside the lock.
        if (opened.st_nlink > 1)
            return fail("EEPROM image " + path + " has " + std::to_string(opened.st_nlink)
                        + " hard links; a save would split them");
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
        file.m_writable = MayWrite(fd, file.m_path);
        // With the lock held no save of this image is under way, so a
        // temporary file of its name is what a killed save left.
        file.RemoveStaleTemporaries();
        return file;
    }
    return fail("EEPROM image " + path + " keeps being replaced by another process");
}

ImageFile::ImageFile(ImageFile &&other) noexcept
    : m_path(std::move(other.m_path)), m_fd(std::exchange(other.m_fd, -1)), m_writable(other.m_writable)
{
}

ImageFile &ImageFile::operator=(ImageFile &&other) noexcept
{
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_path = std::move(other.m_path);
        m_fd = std::exchange(other.m_fd, -1);
        m_writable = other.m_writable;
    }
    return *this;
}

ImageFile::~ImageFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

std::string ImageFile::TemporaryPrefix() const
{
    return "." + BaseName(m_path) + ".";
}

void ImageFile::RemoveStaleTemporaries() const
{
    const std::string folder = Folder(m_path);
    const std::string prefix = TemporaryPrefix();
    DIR *entries = ::opendir(folder.c_str());
    if (!entries)
        return;
    while (const dirent *entry = ::readdir(entries)) {
        const std::string name = entry->d_name;
        if (name.size() != prefix.size() + kSuffixLength || name.compare(0, prefix.size(), prefix) != 0
            || !std::all_of(name.begin() + ptrdiff_t(prefix.size()), name.end(), IsSuffixCharacter))
            continue;
        struct stat found;
        const std::string stale = folder + "/" + name;
        if (::lstat(stale.c_str(), &found) == 0 && S_ISREG(found.st_mode))
            ::unlink(stale.c_str());
    }
    ::closedir(entries);
}

ImageFile::Temporary ImageFile::WriteTemporary(const EepromImage &image, std::string *error) const
{
    Temporary temporary;
    const std::string folder = Folder(m_path);
    // An unnamed file is given its name through its descriptor path.
    temporary.fd = DescriptorPathsWork() ? ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600) : -1;
    if (temporary.fd < 0) {
        // A file system without unnamed files: the file is named from the start.
        temporary.name = folder + "/" + TemporaryPrefix() + std::string(kSuffixLength, 'X');
        temporary.fd = ::mkostemp(temporary.name.data(), O_CLOEXEC);
        if (temporary.fd < 0) {
            *error = Reason(errno);
            return {};
        }
    }
    struct stat current;
    const mode_t mode = m_fd >= 0 && ::fstat(m_fd, &current) == 0 ? current.st_mode & 07777 : 0644;
    // Locked before anyone can find it under the image's name.
    errno = 0;
    if (::fchmod(temporary.fd, mode) != 0 || !WriteAll(temporary.fd, image.data(), image.size())
        || ::fsync(temporary.fd) != 0 || ::flock(temporary.fd, LOCK_EX | LOCK_NB) != 0) {
        *error = Reason(errno ? errno : EIO);
        ::close(temporary.fd);
        if (!temporary.name.empty())
            ::unlink(temporary.name.c_str());
        return {};
    }
    return temporary;
}

bool ImageFile::NameTemporary(Temporary *temporary, std::string *error) const
{
    const std::string stem = Folder(m_path) + "/" + TemporaryPrefix();
    for (int attempt = 0; attempt < kNameTries; ++attempt) {
        const std::string name = stem + RandomSuffix();
        if (::linkat(AT_FDCWD, DescriptorPath(temporary->fd).c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW)
            == 0) {
            temporary->name = name;
            return true;
        }
        if (errno != EEXIST)
            break;
    }
    *error = Reason(errno);
    return false;
}

bool ImageFile::Save(const EepromImage &image, std::string *error)
{
    Temporary temporary = WriteTemporary(image, error);
    if (temporary.fd < 0)
        return false;
    if (temporary.name.empty() && !NameTemporary(&temporary, error)) {
        ::close(temporary.fd);
        return false;
    }
    if (::rename(temporary.name.c_str(), m_path.c_str()) != 0) {
        *error = Reason(errno);
        ::close(temporary.fd);
        ::unlink(temporary.name.c_str());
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
    m_fd = temporary.fd;
    return true;
}

} // namespace qixusb_sim
