// SPDX-License-Identifier: MIT
// The stand-in PCI driver library as a program meets it: loaded by name, not
// linked, and asked for the card count under different QIXWDM_SIM values.
#include "library.h"
#include "testmain.h"
#include "toolkittest.h"

#include <QTemporaryFile>

#include <cstdio>
#include <unistd.h>

namespace {
using TGetNumCards = int32_t (*)();

// Everything the library writes to standard error while it lives.
class StandardErrorCapture
{
public:
    StandardErrorCapture()
    {
        // Text already buffered goes out to the old target first, so it cannot turn up in the
        // capture.
        std::fflush(stderr);
        if (file.open()) {
            // Redirecting the descriptor itself also catches output that bypasses this program's
            // stderr stream. If the file cannot be opened, saved stays -1 and Restore has nothing
            // to undo.
            saved = dup(STDERR_FILENO);
            dup2(file.handle(), STDERR_FILENO);
        }
    }
    ~StandardErrorCapture() { Restore(); }

    QByteArray Text()
    {
        // Standard error goes back before the reading, so the first call ends the capture. Writes
        // through the duplicated descriptor moved the shared file offset to the end, hence the
        // seek to 0.
        Restore();
        file.seek(0);
        return file.readAll();
    }

private:
    void Restore()
    {
        // -1 means that standard error is already back in place, which lets both Text and the
        // destructor call this.
        if (saved < 0)
            return;
        std::fflush(stderr);
        dup2(saved, STDERR_FILENO);
        close(saved);
        saved = -1;
    }

    QTemporaryFile file;
    int saved = -1;
};
} // namespace

class TestQixwdm : public ToolkitTest
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cardCount_data();
    void cardCount();

private:
    TGetNumCards getNumCards = nullptr;
};

void TestQixwdm::initTestCase()
{
    // Found through the program's run path, as the setup guide finds it.
    HMODULE library = LoadLibrary(QStringLiteral("QIXWDM.dll"));
    QVERIFY2(library, "libqixwdm.so not found by name next to the program");
    getNumCards = reinterpret_cast<TGetNumCards>(GetProcAddress(library, "GetNumCards"));
    QVERIFY(getNumCards);
}

void TestQixwdm::cleanupTestCase()
{
    qunsetenv("QIXWDM_SIM");
}

void TestQixwdm::cardCount_data()
{
    QTest::addColumn<QByteArray>("value"); // null: unset
    QTest::addColumn<int>("cards");
    QTest::addColumn<bool>("refused");
    QTest::newRow("unset") << QByteArray() << 0 << false;
    QTest::newRow("zero") << QByteArray("0") << 0 << false;
    QTest::newRow("three") << QByteArray("3") << 3 << false;
    // The upper limit itself is accepted; one more, 65537, is refused below and counts as 0.
    QTest::newRow("most cards") << QByteArray("65536") << 65536 << false;
    QTest::newRow("negative, as a faulty driver answers") << QByteArray("-1") << -1 << false;
    QTest::newRow("lowest 32-bit") << QByteArray("-2147483648") << int(INT32_MIN) << false;
    QTest::newRow("word") << QByteArray("three") << 0 << true;
    // QByteArray("") is empty but not null, so cardCount sets the variable to an empty value
    // instead of removing it, and that is refused where unset is not.
    QTest::newRow("empty") << QByteArray("") << 0 << true;
    QTest::newRow("leading blank") << QByteArray(" 3") << 0 << true;
    QTest::newRow("trailing blank") << QByteArray("3 ") << 0 << true;
    QTest::newRow("trailing letters") << QByteArray("3x") << 0 << true;
    QTest::newRow("plus sign") << QByteArray("+3") << 0 << true;
    QTest::newRow("hexadecimal") << QByteArray("0x3") << 0 << true;
    QTest::newRow("more cards than a computer holds") << QByteArray("65537") << 0 << true;
    QTest::newRow("below 32-bit") << QByteArray("-2147483649") << 0 << true;
    QTest::newRow("beyond 64-bit") << QByteArray("99999999999999999999") << 0 << true;
}

void TestQixwdm::cardCount()
{
    QFETCH(QByteArray, value);
    QFETCH(int, cards);
    QFETCH(bool, refused);
    if (value.isNull())
        qunsetenv("QIXWDM_SIM");
    else
        qputenv("QIXWDM_SIM", value);

    StandardErrorCapture standardError;
    // A failed comparison returns from here, and the destructor then still gives standard error
    // back.
    QCOMPARE(getNumCards(), cards);
    const QByteArray message = standardError.Text();
    if (refused) {
        // The value is quoted as given: for " 3" the message must hold QIXWDM_SIM=" 3", blank
        // included.
        QVERIFY2(message.contains("QIXWDM_SIM=\"" + value + "\""), message.constData());
        QVERIFY2(message.contains("simulating no card"), message.constData());
    } else {
        QCOMPARE(message, QByteArray());
    }
}

TOOLKIT_TEST_MAIN(TestQixwdm)
#include "tst_qixwdm.moc"
