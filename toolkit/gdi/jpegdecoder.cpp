// SPDX-License-Identifier: MIT
#include "jpegdecoder.h"

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

namespace {
struct ErrorManager
{
    jpeg_error_mgr base;
    std::jmp_buf escape;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void OnError(j_common_ptr info)
{
    auto *manager = reinterpret_cast<ErrorManager *>(info->err);
    info->err->format_message(info, manager->message);
    std::longjmp(manager->escape, 1);
}

// libjpeg only warns about damaged data (premature end, corrupt segments)
// and carries on; for a picture that must be right those count as errors.
void OnMessage(j_common_ptr info, int level)
{
    if (level < 0)
        OnError(info);
}

// Everything that must survive the longjmp lives outside the setjmp frame.
struct Decompressor
{
    jpeg_decompress_struct info{};
    ErrorManager error{};
    QImage image;
    Decompressor()
    {
        info.err = jpeg_std_error(&error.base);
        error.base.error_exit = OnError;
        error.base.emit_message = OnMessage;
    }
    ~Decompressor() { jpeg_destroy_decompress(&info); }
};

// Reads the header of data into d, then lets work carry on with it; what
// libjpeg reports, in either, comes back as EJPEGError. Everything work
// makes must live in d: an error jumps out of work's frame without
// unwinding it.
template <class Work>
void Decompress(Decompressor &d, const QByteArray &data, Work work)
{
    if (data.isEmpty())
        throw EJPEGError("JPEG data is empty");
    if (setjmp(d.error.escape))
        throw EJPEGError(std::string("JPEG error: ") + d.error.message);
    jpeg_create_decompress(&d.info);
    jpeg_mem_src(&d.info, reinterpret_cast<const unsigned char *>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    jpeg_read_header(&d.info, TRUE);
    work();
}
} // namespace

QImage DecodeJpeg(const QByteArray &data)
{
    Decompressor d;
    Decompress(d, data, [&d] {
        // Decoding straight into Qt's 32-bit layout saves a conversion pass.
        d.info.out_color_space = JCS_EXT_BGRX;
        jpeg_start_decompress(&d.info);
        d.image = QImage(int(d.info.output_width), int(d.info.output_height), QImage::Format_RGB32);
        if (d.image.isNull())
            throw EJPEGError("JPEG image too large");
        while (d.info.output_scanline < d.info.output_height) {
            JSAMPROW row = d.image.scanLine(int(d.info.output_scanline));
            jpeg_read_scanlines(&d.info, &row, 1);
        }
        jpeg_finish_decompress(&d.info);
    });
    return std::move(d.image);
}

QSize JpegSize(const QByteArray &data)
{
    Decompressor d;
    Decompress(d, data, [] {});
    return QSize(int(d.info.image_width), int(d.info.image_height));
}
