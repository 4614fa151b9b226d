// SPDX-License-Identifier: MIT
// Decodes a JPEG file with our decoder and with libjpeg-turbo called
// directly, in the same process and into the same 32-bit layout, so that the
// two differ only by what our decoder adds around libjpeg.
//   time FILE RUNS   the two decoders take turns, first with the allocator
//                    as it comes, then with the allocator keeping all memory
//                    freed; prints for each decoder the median time of one
//                    decode both ways, and the median page faults of one
//                    decode with the allocator as it comes
//   count FILE RUNS  decodes RUNS times with each; run under callgrind with
//                    --toggle-collect='*DecodeOurs*' or '*DecodeDirect*' to
//                    count the instructions of one decoder's decodes only
#include "jpegdecoder.h"
#include "toolarguments.h"

#include <QFile>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <jpeglib.h>
#include <malloc.h>
#include <memory>
#include <vector>

namespace {
// The decoders are kept out of line so that callgrind can count them by name.
[[gnu::noinline]] QImage DecodeOurs(const QByteArray &data)
{
    return DecodeJpeg(data);
}

// What a program using libjpeg-turbo by itself would write: the same output
// colour space and one scanline at a time, into a buffer of its own.
[[gnu::noinline]] std::unique_ptr<unsigned char[]> DecodeDirect(const QByteArray &data)
{
    jpeg_decompress_struct info{};
    jpeg_error_mgr error{};
    info.err = jpeg_std_error(&error); // our own photograph: a damaged file just ends the benchmark
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(data.constData()), static_cast<unsigned long>(data.size()));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_EXT_BGRX;
    jpeg_start_decompress(&info);
    const size_t stride = size_t(info.output_width) * 4;
    std::unique_ptr<unsigned char[]> pixels(new unsigned char[stride * info.output_height]);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = pixels.get() + stride * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return pixels;
}

long MinorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

struct Sample
{
    std::vector<double> micros;
    std::vector<double> faults;
};

// Times one decode, the freeing of its result included: both decoders give
// their memory back the same way, through the same allocator.
template<typename Decode>
void Measure(Sample &sample, Decode decode)
{
    const long faults = MinorFaults();
    const auto start = std::chrono::steady_clock::now();
    decode();
    sample.micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    sample.faults.push_back(double(MinorFaults() - faults));
}

double Median(std::vector<double> values)
{
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// Each goes first every other time, so that neither always follows the
// other's freeing.
void TakeTurns(const QByteArray &data, int runs, Sample &ours, Sample &direct)
{
    const auto decodeOurs = [&] {
        if (DecodeOurs(data).isNull())
            std::exit(1);
    };
    const auto decodeDirect = [&] { DecodeDirect(data); };
    for (int i = 0; i < runs; ++i) {
        if (i % 2) {
            Measure(direct, decodeDirect);
            Measure(ours, decodeOurs);
        } else {
            Measure(ours, decodeOurs);
            Measure(direct, decodeDirect);
        }
    }
}

int Time(const QByteArray &data, int runs)
{
    // A progressive decode holds every coefficient of the picture besides
    // its pixels. At full colour resolution (3.3 MB together for 600 x 549)
    // glibc's allocator hands that memory back to the system after each
    // decode, unmapping it or trimming its heap, and the next decode faults
    // its pages in again: on a busy machine that can take longer than the
    // decoding itself.
    Sample ours, direct;
    TakeTurns(data, runs, ours, direct);
    std::printf("default_ours_us %.0f\ndefault_direct_us %.0f\nfaults_ours %.0f\nfaults_direct %.0f\n",
                Median(ours.micros), Median(direct.micros), Median(ours.faults), Median(direct.faults));
    // Kept memory leaves the decoding work alone to compare.
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    Sample keptOurs, keptDirect;
    TakeTurns(data, runs, keptOurs, keptDirect);
    std::printf("kept_ours_us %.0f\nkept_direct_us %.0f\n", Median(keptOurs.micros), Median(keptDirect.micros));
    return 0;
}

int Count(const QByteArray &data, int runs)
{
    for (int i = 0; i < runs; ++i) {
        DecodeOurs(data);
        DecodeDirect(data);
    }
    return 0;
}
} // namespace

int main(int argc, char *argv[])
{
    ToolArguments arguments(argc, argv, 3, 3);
    const QStringList &positional = arguments.Positional();
    bool counted = false;
    const int runs = positional.value(2).toInt(&counted);
    if (arguments.Outcome() == ToolArguments::Verdict::Run) {
        if (positional.first() != QLatin1String("time") && positional.first() != QLatin1String("count"))
            arguments.Refuse(QStringLiteral("unknown mode \"%1\"").arg(positional.first()));
        else if (!counted || runs < 1)
            arguments.Refuse(QStringLiteral("RUNS must be a whole number from 1 up"));
    }
    if (arguments.Outcome() != ToolArguments::Verdict::Run)
        return arguments.Answer("bench_decode", "time|count FILE.jpg RUNS",
                                "Decodes FILE.jpg RUNS times with our decoder and with libjpeg-turbo directly:\n"
                                "  time   prints the median time and page faults of one decode of each\n"
                                "  count  only decodes, for counting instructions under callgrind\n");
    const QString path = positional.at(1);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "bench_decode: cannot read %s: %s\n", qPrintable(path), qPrintable(file.errorString()));
        return 1;
    }
    const QByteArray data = file.readAll();
    return positional.first() == QLatin1String("time") ? Time(data, runs) : Count(data, runs);
}
