// SPDX-License-Identifier: MIT
// Feeds libFuzzer's inputs to the RTF reader and lays the document out as the
// rich-text box would. Besides crashes and sanitizer reports, a document with
// more characters or paragraphs than the input has bytes is a finding.
#include <QGuiApplication>
#include <QTextDocument>

#include "rtfreader.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

// Fontconfig keeps the patterns of the fonts it has matched for the life of
// the process; they are not the reader's.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

namespace {
// Qt's warnings about fonts would bury libFuzzer's status lines; a fatal
// message still stops the run.
void QuietMessages(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtFatalMsg) {
        fprintf(stderr, "%s\n", qPrintable(message));
        std::abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qInstallMessageHandler(QuietMessages);
    // Layout needs the font database, which needs an application object; the
    // fuzzer's own arguments are not for Qt.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "rtf_fuzzer";
    static char *argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray rtf = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    QTextDocument document;
    ReadRtf(rtf, document);
    const qsizetype bound = qsizetype(size) + 1;
    if (document.characterCount() > bound || document.blockCount() > bound)
        std::abort();
    document.size();
    return 0;
}
