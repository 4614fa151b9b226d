// SPDX-License-Identifier: MIT
#pragma once

#include "freshimage.h"

#include <optional>
#include <string>

namespace qixusb_sim {

// The EEPROM image file of a scenario, locked against other processes for
// as long as this object lives, so that a second program on the same file
// cannot write back an image that predates the first one's erase.
class ImageFile
{
public:
    // Opens the file and reads the image into *image; only a missing file
    // is created, from *image as it stands. Anything that is not a regular
    // file of 8192 bytes with one name, or that another process holds, is
    // refused with a one-line reason in *error and left as it is. Temporary
    // files that an interrupted save of this image left are removed.
    static std::optional<ImageFile> Open(const std::string &path, EepromImage *image, std::string *error);

    ImageFile(ImageFile &&other) noexcept;
    ImageFile &operator=(ImageFile &&other) noexcept;
    ImageFile(const ImageFile &) = delete;
    ImageFile &operator=(const ImageFile &) = delete;
    ~ImageFile();

    // Whether this user may write the file itself (not merely its folder):
    // a file that may not be written is never replaced.
    bool Writable() const { return m_writable; }

    // Replaces the file's content as one step: written to a temporary file
    // in the same folder, flushed, then renamed over the image. On failure
    // the previous image stays whole.
    bool Save(const EepromImage &image, std::string *error);

private:
    // A written, flushed and locked file beside the image. Where the file
    // system allows, it has no name until just before the rename, so that a
    // save killed half way leaves nothing behind.
    struct Temporary
    {
        int fd = -1;
        std::string name; // empty while the file has none
    };

    ImageFile(std::string path, int fd) : m_path(std::move(path)), m_fd(fd) {}
    // The temporary file with the image in it; fd -1 with the reason on failure.
    Temporary WriteTemporary(const EepromImage &image, std::string *error) const;
    // Gives an unnamed temporary file a name of the temporary pattern.
    bool NameTemporary(Temporary *temporary, std::string *error) const;
    std::string TemporaryPrefix() const;
    void RemoveStaleTemporaries() const;

    std::string m_path; // with links resolved, so that a save replaces the file, not the link
    int m_fd = -1;      // holds the lock
    bool m_writable = true;
};

} // namespace qixusb_sim
