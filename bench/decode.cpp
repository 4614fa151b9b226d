// SPDX-License-Identifier: MIT
// Decodes a JPEG file repeatedly with our decoder and prints the median time
// of one decode in microseconds.
#include "jpegdecoder.h"

#include <QFile>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s FILE.jpg RUNS\n", argv[0]);
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    const QByteArray data = file.readAll();
    const int runs = std::max(1, std::atoi(argv[2]));
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        const QImage image = DecodeJpeg(data);
        times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        if (image.isNull())
            return 1;
    }
    std::nth_element(times.begin(), times.begin() + runs / 2, times.end());
    std::printf("%.0f\n", times[size_t(runs / 2)]);
    return 0;
}
