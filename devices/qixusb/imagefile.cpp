// SPDX-License-Identifier: MIT
#include "imagefile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <random>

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
// then files are named from the start and writability is asked by name.
bool DescriptorPathsWork()
{
    return ::access("/proc/self/fd", X_OK) == 0;
}

// A folder to work in. Reading it is needed only to list it and to flush a
// rename; a folder this user may only pass through is still worked in.
int OpenFolder(const std::string &path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0 || errno != EACCES)
        return fd;
    return ::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

// Whether this user may write the open file, asked of the file itself: its
// mode, its owner and a read-only mount all count; its folder does not.
bool MayWrite(int fd, int folder, const std::string &name)
{
    if (!DescriptorPathsWork())
        return ::faccessat(folder, name.c_str(), W_OK, AT_EACCESS) == 0;
    const int writer = ::open(DescriptorPath(fd).c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (writer < 0)
        return false;
    ::close(writer);
    return true;
}

// Temporary files are called ".NAME.qixusb-unfinished-save-" and twelve
// lower-case hex digits: a name nobody would give a file of their own, so
// that only this library's leftovers are ever taken for leftovers.
constexpr char kTemporaryMark[] = ".qixusb-unfinished-save-";
constexpr size_t kSuffixLength = 12;
constexpr char kSuffixCharacters[] = "0123456789abcdef";

bool IsSuffixCharacter(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

std::string RandomSuffix()
{
    std::random_device entropy;
    std::uniform_int_distribution<size_t> pick(0, sizeof kSuffixCharacters - 2);
    std::string suffix;
    for (size_t i = 0; i < kSuffixLength; ++i)
        suffix += kSuffixCharacters[pick(entropy)];
    return suffix;
}

// Another process may replace the image (by a save of its own) between our
// open and our lock; then the lock sits on a file nobody will read again,
// and the open is tried anew. A few tries are plenty.
constexpr int kOpenTries = 5;
// A fresh random name is taken by chance only; a few tries are plenty too.
constexpr int kNameTries = 100;
// An image is data: a save never carries set-user-ID, set-group-ID or
// sticky bits over, which would turn a file the user planted into a program
// that runs as whoever saved it.
constexpr mode_t kImagePermissions = 0777;
constexpr mode_t kNewImageMode = 0644;
} // namespace

ImageFile::Descriptor &ImageFile::Descriptor::operator=(Descriptor &&other) noexcept
{
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

ImageFile::Descriptor::~Descriptor()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

std::optional<ImageFile> ImageFile::Open(const std::string &path, EepromImage *image, std::string *error)
{
    auto fail = [&](const std::string &reason) {
        *error = reason;
        return std::nullopt;
    };
    for (int attempt = 0; attempt < kOpenTries; ++attempt) {
        // Links are resolved once, here, so that a save replaces the file a
        // link names rather than the link; a missing file is made in its
        // folder as that folder resolves now.
        char resolvedPath[PATH_MAX];
        const bool exists = ::realpath(path.c_str(), resolvedPath) != nullptr;
        const std::string folderPath = exists ? Folder(resolvedPath) : Resolved(Folder(path));
        const std::string name = BaseName(exists ? std::string(resolvedPath) : path);
        Descriptor folder(OpenFolder(folderPath));
        if (!folder.Valid())
            return fail((errno == ENOENT ? "cannot create EEPROM image " : "cannot open EEPROM image ") + path + ": "
                        + Reason(errno));
        // Non-blocking, so that a FIFO cannot hold up the start; it is refused below.
        Descriptor fd(::openat(folder.Get(), name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW));
        if (!fd.Valid()) {
            const int openError = errno;
            struct stat link;
            // Only "no such file" makes a new image: a dangling link is something.
            if (openError != ENOENT || ::fstatat(folder.Get(), name.c_str(), &link, AT_SYMLINK_NOFOLLOW) == 0)
                return fail("cannot open EEPROM image " + path + ": " + Reason(openError));
            ImageFile created(folderPath, name, std::move(folder));
            Temporary temporary = created.WriteTemporary(*image, nullptr, error);
            if (!temporary.fd.Valid())
                return fail("cannot create EEPROM image " + path + ": " + *error);
            const int folderFd = created.m_folder.Get();
            // link() never replaces: if another process created the image
            // meanwhile, that one is opened instead.
            const bool linked = temporary.name.empty()
                                    ? ::linkat(AT_FDCWD, DescriptorPath(temporary.fd.Get()).c_str(), folderFd,
                                               name.c_str(), AT_SYMLINK_FOLLOW) == 0
                                    : ::linkat(folderFd, temporary.name.c_str(), folderFd, name.c_str(), 0) == 0;
            const int linkError = errno;
            if (!temporary.name.empty())
                ::unlinkat(folderFd, temporary.name.c_str(), 0);
            if (linked) {
                created.m_file = std::move(temporary.fd);
                return created;
            }
            if (linkError != EEXIST)
                return fail("cannot create EEPROM image " + path + ": " + Reason(linkError));
            continue;
        }
        struct stat opened;
        if (::fstat(fd.Get(), &opened) != 0)
            return fail("cannot read EEPROM image " + path + ": " + Reason(errno));
        if (!S_ISREG(opened.st_mode))
            return fail("EEPROM image " + path + " is not a regular file");
        // A save puts a new file in place of one name; the others would keep
        // the old bytes, outside the lock.
        if (opened.st_nlink > 1)
            return fail("EEPROM image " + path + " has " + std::to_string(opened.st_nlink)
                        + " hard links; a save would split them");
        if (::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) {
            if (errno == EWOULDBLOCK)
                return fail("EEPROM image " + path + " is in use by another process");
            return fail("cannot lock EEPROM image " + path + ": " + Reason(errno));
        }
        struct stat current;
        if (::fstatat(folder.Get(), name.c_str(), &current, AT_SYMLINK_NOFOLLOW) != 0 || !SameFile(opened, current))
            continue;
        if (opened.st_size != off_t(image->size()))
            return fail("EEPROM image " + path + " holds " + std::to_string(opened.st_size) + " bytes, not 8192");
        EepromImage bytes;
        if (!ReadAll(fd.Get(), bytes.data(), bytes.size()))
            return fail("cannot read EEPROM image " + path + ": " + Reason(errno ? errno : EIO));
        *image = bytes;
        ImageFile file(folderPath, name, std::move(folder));
        file.m_writable = (opened.st_mode & 0222) != 0 && MayWrite(fd.Get(), file.m_folder.Get(), name);
        file.m_file = std::move(fd);
        file.RemoveStaleTemporaries();
        return file;
    }
    return fail("EEPROM image " + path + " keeps being replaced by another process");
}

std::string ImageFile::Path() const
{
    return m_folderPath == "/" ? "/" + m_name : m_folderPath + "/" + m_name;
}

std::string ImageFile::TemporaryPrefix() const
{
    return "." + m_name + kTemporaryMark;
}

bool ImageFile::IsTemporaryName(const std::string &name) const
{
    const std::string prefix = TemporaryPrefix();
    return name.size() == prefix.size() + kSuffixLength && name.compare(0, prefix.size(), prefix) == 0
           && std::all_of(name.begin() + ptrdiff_t(prefix.size()), name.end(), IsSuffixCharacter);
}

void ImageFile::RemoveStaleTemporaries() const
{
    const int listing = ::openat(m_folder.Get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0)
        return;
    DIR *entries = ::fdopendir(listing);
    if (!entries) {
        ::close(listing);
        return;
    }
    while (const dirent *entry = ::readdir(entries)) {
        const std::string name = entry->d_name;
        if (!IsTemporaryName(name))
            continue;
        const Descriptor stale(
            ::openat(m_folder.Get(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
        struct stat found;
        if (!stale.Valid() || ::fstat(stale.Get(), &found) != 0 || !S_ISREG(found.st_mode)
            || found.st_uid != ::geteuid() || found.st_nlink != 1)
            continue;
        // A save holds its temporary file locked from the moment it makes
        // it; one that can be locked is no longer being written.
        struct stat named;
        if (::flock(stale.Get(), LOCK_EX | LOCK_NB) != 0
            || ::fstatat(m_folder.Get(), name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 || !SameFile(found, named))
            continue;
        ::unlinkat(m_folder.Get(), name.c_str(), 0);
    }
    ::closedir(entries);
}

bool ImageFile::NameTemporary(Temporary *temporary, std::string *error) const
{
    const std::string prefix = TemporaryPrefix();
    for (int attempt = 0; attempt < kNameTries; ++attempt) {
        const std::string name = prefix + RandomSuffix();
        if (temporary->fd.Valid()) {
            if (::linkat(AT_FDCWD, DescriptorPath(temporary->fd.Get()).c_str(), m_folder.Get(), name.c_str(),
                         AT_SYMLINK_FOLLOW)
                == 0) {
                temporary->name = name;
                return true;
            }
        } else {
            const int fd = ::openat(m_folder.Get(), name.c_str(),
                                    O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600);
            if (fd >= 0) {
                temporary->fd = Descriptor(fd);
                temporary->name = name;
                return true;
            }
        }
        if (errno != EEXIST)
            break;
    }
    *error = Reason(errno);
    return false;
}

ImageFile::Temporary ImageFile::WriteTemporary(const EepromImage &image, const struct stat *model,
                                               std::string *error) const
{
    Temporary temporary;
    // An unnamed file is given its name through its descriptor path; a file
    // system without unnamed files gets a named one from the start.
    if (DescriptorPathsWork())
        temporary.fd = Descriptor(::openat(m_folder.Get(), ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
    if (!temporary.fd.Valid() && !NameTemporary(&temporary, error))
        return {};
    auto fail = [&](const std::string &reason) {
        *error = reason;
        if (!temporary.name.empty())
            ::unlinkat(m_folder.Get(), temporary.name.c_str(), 0);
        return Temporary();
    };
    const int fd = temporary.fd.Get();
    // Locked before anything is in it, so that no open of the image takes
    // it for a leftover, and before anyone can find it under the image's name.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        return fail(Reason(errno));
    struct stat made;
    if (model && (::fstat(fd, &made) != 0 || made.st_uid != model->st_uid || made.st_gid != model->st_gid)
        && ::fchown(fd, model->st_uid, model->st_gid) != 0)
        return fail("its owner (user " + std::to_string(model->st_uid) + ", group " + std::to_string(model->st_gid)
                    + ") cannot be kept: " + Reason(errno) + "; the image stays as it was");
    const mode_t mode = model ? model->st_mode & kImagePermissions : kNewImageMode;
    errno = 0;
    if (::fchmod(fd, mode) != 0 || !WriteAll(fd, image.data(), image.size()) || ::fsync(fd) != 0)
        return fail(Reason(errno ? errno : EIO));
    return temporary;
}

bool ImageFile::StillInPlace(std::string *error) const
{
    struct stat folderNow, folderOpened, fileNow, fileOpened;
    if (::stat(m_folderPath.c_str(), &folderNow) != 0 || ::fstat(m_folder.Get(), &folderOpened) != 0
        || !SameFile(folderNow, folderOpened)) {
        *error = "its folder " + m_folderPath + " was moved or replaced after the image was opened; nothing is saved";
        return false;
    }
    if (::fstatat(m_folder.Get(), m_name.c_str(), &fileNow, AT_SYMLINK_NOFOLLOW) != 0
        || ::fstat(m_file.Get(), &fileOpened) != 0 || !SameFile(fileNow, fileOpened)) {
        *error = "the file " + Path() + " was moved or replaced after it was opened; nothing is saved";
        return false;
    }
    return true;
}

bool ImageFile::Save(const EepromImage &image, std::string *error)
{
    if (!StillInPlace(error))
        return false;
    struct stat model;
    if (::fstat(m_file.Get(), &model) != 0) {
        *error = Reason(errno);
        return false;
    }
    Temporary temporary = WriteTemporary(image, &model, error);
    if (!temporary.fd.Valid())
        return false;
    if (temporary.name.empty() && !NameTemporary(&temporary, error))
        return false;
    if (::renameat(m_folder.Get(), temporary.name.c_str(), m_folder.Get(), m_name.c_str()) != 0) {
        *error = Reason(errno);
        ::unlinkat(m_folder.Get(), temporary.name.c_str(), 0);
        return false;
    }
    // The rename itself reaches the disk with the folder (not where the
    // folder could only be passed through, and so not opened for reading).
    ::fsync(m_folder.Get());
    // The new file is locked already; the old one's lock goes with it.
    m_file = std::move(temporary.fd);
    return true;
}

} // namespace qixusb_sim
