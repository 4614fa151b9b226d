// SPDX-License-Identifier: MIT
// Reads RTF documents of several shapes at one size and at four times that
// size, and prints both times for each shape as "SHAPE<tab>SMALL<tab>LARGE"
// (microseconds) for bench/run-rtf.sh. Reading is linear in the input, so
// the larger should take about 4 times as long; a quadratic corner shows as 16.
#include "rtfreader.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <utility>
#include <vector>

namespace {
QByteArray Number(int i)
{
    return QByteArray::number(i);
}

// The body of a document of each shape with n units.
QByteArray TextAndParagraphs(int n)
{
    return QByteArray("word word\\par ").repeated(n);
}

QByteArray FormatChanges(int n)
{
    QByteArray body;
    for (int i = 0; i < n; ++i)
        body += "\\fs" + Number(i % 200 + 10) + (i % 2 ? "\\b" : "\\b0") + " x";
    return body;
}

QByteArray FontsEachUsed(int n)
{
    QByteArray table = "{\\fonttbl", body;
    for (int i = 0; i < n; ++i) {
        table += "{\\f" + Number(i) + " F" + Number(i) + ";}";
        body += "\\f" + Number(i) + " x";
    }
    return table + "}" + body;
}

QByteArray ColoursEachUsed(int n)
{
    QByteArray table = "{\\colortbl;", body;
    for (int i = 0; i < n; ++i) {
        table += "\\red" + Number(i % 256) + "\\green" + Number(i / 256 % 256) + ";";
        body += "\\cf" + Number(i + 1) + " x";
    }
    return table + "}" + body;
}

QByteArray DeepNesting(int n)
{
    return QByteArray(n, '{') + "x" + QByteArray(n, '}');
}

QByteArray UnicodeEscapes(int n)
{
    QByteArray body;
    for (int i = 0; i < n; ++i)
        body += "\\u" + Number(i % 30000 + 256) + "?";
    return body;
}

// Rows of eight cells, two of them empty (one holding only hidden text).
QByteArray TableRows(int n)
{
    return QByteArray("word\\cell word\\cell word\\cell word\\cell {\\v hidden}\\cell\\cell word\\cell word\\cell\\row ")
        .repeated(n);
}

double ReadMicroseconds(const QByteArray &rtf)
{
    QTextDocument document;
    const auto start = std::chrono::steady_clock::now();
    ReadRtf(rtf, document);
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values)
{
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// The median read times of the two documents, read in turns so that a
// change in the machine's load falls on both alike.
std::pair<double, double> MedianReadMicroseconds(const QByteArray &small, const QByteArray &large)
{
    std::vector<double> smallTimes, largeTimes;
    for (int run = 0; run < 7; ++run) {
        smallTimes.push_back(ReadMicroseconds(small));
        largeTimes.push_back(ReadMicroseconds(large));
    }
    return {Median(smallTimes), Median(largeTimes)};
}
} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv); // formats with fonts need it
    // Memory kept by the allocator: otherwise it gives a read's memory back to
    // the system when the document goes, and the next larger read faults its
    // pages in again, which grows with what earlier shapes left behind
    // (reading the same shape first or after the others gave ratios of 3 and 8).
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    const std::vector<std::pair<const char *, QByteArray (*)(int)>> shapes = {
        {"text and paragraphs", TextAndParagraphs}, {"format changes", FormatChanges},
        {"fonts, each used", FontsEachUsed},        {"colours, each used", ColoursEachUsed},
        {"deep nesting", DeepNesting},              {"unicode escapes", UnicodeEscapes},
        {"table rows", TableRows},
    };
    const int n = 4000;
    for (const auto &[name, shape] : shapes) {
        const auto [small, large] =
            MedianReadMicroseconds("{\\rtf1 " + shape(n) + "}", "{\\rtf1 " + shape(4 * n) + "}");
        std::printf("%s\t%.0f\t%.0f\n", name, small, large);
    }
    return 0;
}
