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
    // file of 8192 bytes, or that another process holds, is refused with a
    // one-line reason in *error and left as it is.
    static std::optional<ImageFile> Open(const std::string &path, EepromImage *image, std::string *error);

    ImageFile(ImageFile &&other) noexcept;
    ImageFile &operator=(ImageFile &&other) noexcept;
    ImageFile(const ImageFile &) = delete;
    ImageFile &operator=(const ImageFile &) = delete;
    ~ImageFile();

    // Replaces the file's content as one step: written to a temporary file
    // in the same folder, flushed, then renamed over the image. On failure
    // the previous image stays whole.
    bool Save(const EepromImage &image, std::string *error);

private:
    ImageFile(std::string path, int fd) : m_path(std::move(path)), m_fd(fd) {}
    // Writes the image to a locked temporary file beside the image; its
    // descriptor, or -1 with the reason.
    int WriteTemporary(const EepromImage &image, std::string *temporary, std::string *error) const;

    std::string m_path; // with links resolved, so that a save replaces the file, not the link
    int m_fd = -1;      // holds the lock
};

} // namespace qixusb_sim
