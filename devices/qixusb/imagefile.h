// SPDX-License-Identifier: MIT
#pragma once

#include "freshimage.h"

#include <optional>
#include <string>
#include <utility>

struct stat;

namespace qixusb_sim {

// The EEPROM image file of a scenario, locked against other processes for
// as long as this object lives, so that a second program on the same file
// cannot write back an image that predates the first one's erase.
//
// The library may run as root on a file in another user's folder, so the
// folder is held open from the open on and every later step works in it:
// what the path names by the time of a save is never followed. A save gives
// the new file the old one's owner and permissions, never more.
class ImageFile
{
public:
    // Opens the file and reads the image into *image; only a missing file
    // is created, from *image as it stands. Anything that is not a regular
    // file of 8192 bytes with one name, or that another process holds, is
    // refused with a one-line reason in *error and left as it is. Temporary
    // files that an interrupted save of this user's left are removed.
    static std::optional<ImageFile> Open(const std::string &path, EepromImage *image, std::string *error);

    // Whether the file may be replaced: this user may write it (not merely
    // its folder), and it has a write bit at all. A file without one is
    // write-protected for everyone, the superuser included.
    bool Writable() const { return m_writable; }

    // Replaces the file's content as one step: written to a temporary file
    // in the same folder, flushed, then renamed over the image. On failure
    // the previous image stays whole. Refused when the folder or the file
    // is no longer the one opened, or when the file's owner cannot be kept.
    bool Save(const EepromImage &image, std::string *error);

private:
    // A file descriptor closed with its owner; moving it hands it over.
    class Descriptor
    {
    public:
        Descriptor() = default;
        explicit Descriptor(int fd) : m_fd(fd) {}
        Descriptor(Descriptor &&other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
        Descriptor &operator=(Descriptor &&other) noexcept;
        Descriptor(const Descriptor &) = delete;
        Descriptor &operator=(const Descriptor &) = delete;
        ~Descriptor();
        int Get() const { return m_fd; }
        bool Valid() const { return m_fd >= 0; }

    private:
        int m_fd = -1;
    };

    // A written, flushed and locked file beside the image. Where the file
    // system allows, it has no name until just before the rename, so that a
    // save killed half way leaves nothing behind.
    struct Temporary
    {
        Descriptor fd;
        std::string name; // empty while the file has none
    };

    ImageFile(std::string folderPath, std::string name, Descriptor folder)
        : m_folderPath(std::move(folderPath)), m_name(std::move(name)), m_folder(std::move(folder))
    {
    }
    std::string Path() const;
    // The temporary file with the image in it, owned and permitted as *model
    // says (a new image's defaults without one); no descriptor on failure.
    Temporary WriteTemporary(const EepromImage &image, const struct stat *model, std::string *error) const;
    // Gives the temporary file a fresh name of the temporary pattern: an
    // unnamed one through its descriptor path, else a new empty file.
    bool NameTemporary(Temporary *temporary, std::string *error) const;
    std::string TemporaryPrefix() const;
    bool IsTemporaryName(const std::string &name) const;
    // Whether the path still leads to the folder opened and the file locked.
    bool StillInPlace(std::string *error) const;
    void RemoveStaleTemporaries() const;

    std::string m_folderPath; // with links resolved; only to see whether it still leads here
    std::string m_name;       // the image's name in that folder
    Descriptor m_folder;      // every step after the open is taken relative to it
    Descriptor m_file;        // holds the lock
    bool m_writable = true;
};

} // namespace qixusb_sim
