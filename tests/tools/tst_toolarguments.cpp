// SPDX-License-Identifier: MIT
// The command lines of the tools and scripts a user types: --help answers
// with the usage, and an option a tool does not know is refused with status
// 2 before it does anything, rather than taken for a file name.
#include "toolarguments.h"

#include "testmain.h"
#include "toolkittest.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

using Verdict = ToolArguments::Verdict;
// The tables pass their cells by metatype, so Verdict must be declared as one before it can be a
// column.
Q_DECLARE_METATYPE(Verdict)

class TestToolArguments : public ToolkitTest
{
    Q_OBJECT
private slots:
    // Tests the parser alone, in this process and with made-up limits.
    void reading_data();
    void reading();
    // Starts the real programs and scripts and looks at what a user would see: status, both
    // outputs and the files left behind.
    void answers_data();
    void answers();
};

void TestToolArguments::reading_data()
{
    QTest::addColumn<QStringList>("arguments");
    // least and most bound the number of positional arguments, both inclusive. Options and the
    // first -- do not count towards them.
    QTest::addColumn<int>("least");
    QTest::addColumn<int>("most");
    QTest::addColumn<Verdict>("verdict");
    QTest::addColumn<QStringList>("positional");
    QTest::addColumn<QString>("problem");

    // Only a Run verdict comes with positional arguments, and only a Refuse verdict with a problem
    // text; in the other rows these columns are empty.
    const QStringList none;
    QTest::newRow("file") << QStringList{"out.jpg"} << 1 << 2 << Verdict::Run << QStringList{"out.jpg"} << "";
    QTest::newRow("two files") << QStringList{"pci", "out.jpg"} << 1 << 2 << Verdict::Run
                               << QStringList{"pci", "out.jpg"} << "";
    QTest::newRow("--help") << QStringList{"--help"} << 1 << 2 << Verdict::Help << none << "";
    // Help is recognised anywhere before a --, not just in first place.
    QTest::newRow("-h after a file") << QStringList{"out.jpg", "-h"} << 1 << 2 << Verdict::Help << none << "";
    // Whoever asks for help is unsure of the rest of the line.
    QTest::newRow("help after an unknown option")
        << QStringList{"--quality=85", "--help"} << 1 << 2 << Verdict::Help << none << "";
    // Three names exceed the limit of two, but the request for help is answered before anything is
    // counted.
    QTest::newRow("help with too many") << QStringList{"a", "b", "c", "--help"} << 1 << 2 << Verdict::Help << none << "";
    // A -- ends the options: it is dropped itself, and whatever follows is positional even if it
    // starts with a dash.
    QTest::newRow("--help after -- is a file")
        << QStringList{"--", "--help"} << 1 << 2 << Verdict::Run << QStringList{"--help"} << "";
    QTest::newRow("-x.jpg after --") << QStringList{"pci", "--", "-x.jpg"} << 1 << 2 << Verdict::Run
                                     << QStringList{"pci", "-x.jpg"} << "";
    // The argument is quoted whole, with its value, so users find it again in what they typed.
    QTest::newRow("unknown long option") << QStringList{"--quality=85", "out.jpg"} << 1 << 2 << Verdict::Refuse << none
                                         << "unknown option \"--quality=85\"";
    QTest::newRow("unknown short option after a file")
        << QStringList{"out.jpg", "-q"} << 1 << 2 << Verdict::Refuse << none << "unknown option \"-q\"";
    QTest::newRow("the first unknown option is named")
        << QStringList{"-a", "-b", "out.jpg"} << 1 << 2 << Verdict::Refuse << none << "unknown option \"-a\"";
    // A dash by itself is not taken as a name for standard input or output.
    QTest::newRow("a lone dash") << QStringList{"-"} << 1 << 2 << Verdict::Refuse << none << "unknown option \"-\"";
    // Naming the option helps more than counting what is left.
    QTest::newRow("unknown option and too few")
        << QStringList{"-v"} << 1 << 2 << Verdict::Refuse << none << "unknown option \"-v\"";
    QTest::newRow("nothing") << none << 1 << 2 << Verdict::Refuse << none << "too few arguments";
    QTest::newRow("too many") << QStringList{"usb", "a.jpg", "b.jpg"} << 1 << 2 << Verdict::Refuse << none
                              << "too many arguments";
    // The limit of exactly one is what gives this row its point: if the first -- were counted as
    // well, there would be two arguments and the line would be refused.
    QTest::newRow("a second -- is a file") << QStringList{"--", "--"} << 1 << 1 << Verdict::Run
                                           << QStringList{"--"} << "";
}

void TestToolArguments::reading()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, least);
    QFETCH(int, most);
    QFETCH(Verdict, verdict);
    QFETCH(QStringList, positional);
    QFETCH(QString, problem);

    // The constructor does all the reading; the three getters only report its result.
    const ToolArguments read(arguments, least, most);
    QCOMPARE(read.Outcome(), verdict);
    QCOMPARE(read.Positional(), positional);
    QCOMPARE(read.Problem(), problem);
}

void TestToolArguments::answers_data()
{
    // A full path, since the command is started in a temporary folder.
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    // The rows keep to one scheme: 0 for success or help, 2 for a command line that is refused, 1
    // for a good command line whose work fails.
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("output"); // a pattern; empty: nothing at all
    QTest::addColumn<QString>("errors"); // likewise
    QTest::addColumn<QStringList>("written"); // the files left in the working folder

    // BOARDPHOTO, like ICONPIXELS and SOURCE_DIR below, has to be defined by the build as a string
    // literal.
    const QString boardphoto = QStringLiteral(BOARDPHOTO);
    // A raw string, so the backslashes reach the regular expression as written. The ^ ties the
    // match to the very start of the output, so nothing may come before the usage, while the text
    // after the match is left open.
    const QString usage = QStringLiteral(R"(^usage: boardphoto \[usb\|pci\] OUTPUT\.jpg\n)");
    const QString none;
    // The fault a newcomer met: --help drew the board into a file "--help".
    QTest::newRow("boardphoto --help") << boardphoto << QStringList{"--help"} << 0 << usage << none << QStringList{};
    QTest::newRow("boardphoto -h with a file")
        << boardphoto << QStringList{"-h", "out.jpg"} << 0 << usage << none << QStringList{};
    // A refusal goes to standard error, with the reason first and the usage after it; standard
    // output stays empty. The empty file list shows that out.jpg was not begun.
    QTest::newRow("boardphoto unknown option")
        << boardphoto << QStringList{"--quality=85", "out.jpg"} << 2 << none
        << R"(^boardphoto: unknown option "--quality=85"\nusage: boardphoto )" << QStringList{};
    QTest::newRow("boardphoto nothing") << boardphoto << QStringList{} << 2 << none
                                        << R"(^boardphoto: too few arguments\n)" << QStringList{};
    // Of two arguments the first must be a board, so "isa" is refused by name and not taken for a
    // file.
    QTest::newRow("boardphoto unknown board")
        << boardphoto << QStringList{"isa", "out.jpg"} << 2 << none << R"(^boardphoto: unknown board "isa"\n)"
        << QStringList{};
    // A lone "pci" is read as the board with its file forgotten. Taken as the output file it would
    // leave a picture called "pci" in the folder, which the empty list rules out.
    QTest::newRow("boardphoto board without a file")
        << boardphoto << QStringList{"pci"} << 2 << none << R"(^boardphoto: no output file named\n)" << QStringList{};
    QTest::newRow("boardphoto pci") << boardphoto << QStringList{"pci", "pci.jpg"} << 0 << none << none
                                    << QStringList{"pci.jpg"};
    QTest::newRow("boardphoto file after --")
        << boardphoto << QStringList{"--", "-x.jpg"} << 0 << none << none << QStringList{"-x.jpg"};
    // The command line is in order, so this is a failure of the work, with status 1 and no usage
    // text. The folder "missing" must not be created either, as folders are listed too.
    QTest::newRow("boardphoto unwritable file")
        << boardphoto << QStringList{"missing/out.jpg"} << 1 << none << R"(^boardphoto: missing/out\.jpg: )"
        << QStringList{};

    const QString iconpixels = QStringLiteral(ICONPIXELS);
    QTest::newRow("iconpixels --help")
        << iconpixels << QStringList{"--help"} << 0 << R"(^usage: iconpixels RENDERING\.png OUTPUT\n)" << none
        << QStringList{};
    QTest::newRow("iconpixels unknown option")
        << iconpixels << QStringList{"--size=32", "a.png", "a.rgba"} << 2 << none
        << R"(^iconpixels: unknown option "--size=32"\n)" << QStringList{};
    // Again status 1: the input is missing, and no out.rgba may be left behind.
    QTest::newRow("iconpixels unreadable rendering")
        << iconpixels << QStringList{"missing.png", "out.rgba"} << 1 << none
        << R"(^iconpixels: cannot read missing\.png\n)" << QStringList{};

    // The scripts answer before they install or build anything.
    const QString top = QStringLiteral(SOURCE_DIR "/");
    QTest::newRow("./run --help") << top + "run" << QStringList{"--help"} << 0 << R"(^usage: \./run\n)" << none
                                  << QStringList{};
    QTest::newRow("./run unknown option") << top + "run" << QStringList{"--bogus"} << 2 << none
                                          << R"(^\./run: unknown argument "--bogus")" << QStringList{};
    // A plain word is refused just as an option is, for ./run takes no names.
    QTest::newRow("./run with an argument") << top + "run" << QStringList{"settings"} << 2 << none
                                            << R"(^\./run: unknown argument "settings")" << QStringList{};
    QTest::newRow("./test --help") << top + "test" << QStringList{"--help"} << 0 << R"(^usage: \./test )" << none
                                   << QStringList{};
    // ctest runs the whole suite past an option it does not know, so ./test
    // sorts its arguments first.
    QTest::newRow("./test unknown option") << top + "test" << QStringList{"--bogus"} << 2 << none
                                           << R"(^\./test: "--bogus" is not an option of ctest)" << QStringList{};
    // -j2 carries its value with it and passes; -R at the end of the line has none and is the one
    // complained of.
    QTest::newRow("./test option without its value") << top + "test" << QStringList{"-j2", "-R"} << 2 << none
                                                     << R"(^\./test: -R needs a value)" << QStringList{};
    QTest::newRow("fuzz/run --help") << top + "fuzz/run" << QStringList{"--help"} << 0 << R"(^usage: fuzz/run )"
                                     << none << QStringList{};
    // The argument must be a number of seconds; words are quoted back in the refusal.
    QTest::newRow("fuzz/run seconds in words")
        << top + "fuzz/run" << QStringList{"ten"} << 2 << none << R"(^fuzz/run: "ten" is not SECONDS)"
        << QStringList{};
    QTest::newRow("fuzz/run option without a value")
        << top + "fuzz/run" << QStringList{"60", "-jobs"} << 2 << none << R"(^fuzz/run: "-jobs" is not)"
        << QStringList{};
    // Usage that was asked for goes to standard output with status 0. The row with one argument
    // below gets the same usage on standard error with status 2.
    QTest::newRow("guide-screenshots.sh --help")
        << top + "tools/guide-screenshots.sh" << QStringList{"--help"} << 0
        << R"(^usage: tools/guide-screenshots\.sh SETTINGS OUTDIR\n)" << none << QStringList{};
    QTest::newRow("guide-screenshots.sh unknown option")
        << top + "tools/guide-screenshots.sh" << QStringList{"-o", "shots"} << 2 << none
        << R"(^guide-screenshots\.sh: unknown option "-o")" << QStringList{};
    QTest::newRow("guide-screenshots.sh one argument")
        << top + "tools/guide-screenshots.sh" << QStringList{"build/bin/settings"} << 2 << none
        << R"(^usage: tools/guide-screenshots\.sh )" << QStringList{};
    QTest::newRow("screenshot.sh --help") << top + "tools/screenshot.sh" << QStringList{"--help"} << 0
                                          << R"(^usage: tools/screenshot\.sh )" << none << QStringList{};
    // The option is named although other arguments follow it, rather than being taken as the first
    // of them.
    QTest::newRow("screenshot.sh unknown option")
        << top + "tools/screenshot.sh" << QStringList{"--window", "x", "y", "z"} << 2 << none
        << R"(^screenshot\.sh: unknown option "--window")" << QStringList{};
    QTest::newRow("./benchmark with an argument") << top + "benchmark" << QStringList{"xstart"} << 2 << none
                                                  << R"(^\./benchmark: unknown argument "xstart")" << QStringList{};
    QTest::newRow("orca-tour.sh unknown option")
        << top + "tools/orca-tour.sh" << QStringList{"--bogus"} << 2 << none
        << R"(^tools/orca-tour\.sh: unknown option "--bogus")" << QStringList{};
    // Not an option but an unknown name, which is answered with the usage alone.
    QTest::newRow("orca-tour.sh unknown program")
        << top + "tools/orca-tour.sh" << QStringList{"pcsetup"} << 2 << none
        << R"(^usage: tools/orca-tour\.sh )" << QStringList{};
    // COMMIT is optional but single, so a second one is refused rather than ignored.
    QTest::newRow("check-reproducible.sh two commits")
        << top + "tools/check-reproducible.sh" << QStringList{"HEAD", "HEAD~1"} << 2 << none
        << R"(^usage: tools/check-reproducible\.sh \[COMMIT\]\n)" << QStringList{};
    // Here the argument is required, and an empty command line gets the usage as a refusal.
    QTest::newRow("check-starts.sh without a prefix") << top + "tests/install/check-starts.sh" << QStringList{} << 2
                                                      << none << R"(^usage: tests/install/check-starts\.sh PREFIX\n)"
                                                      << QStringList{};

    // Every script a user may start answers --help with its usage, before it
    // installs, builds or runs anything: ./benchmark once took --help for a
    // whole run. A script added later is found here without a new row.
    const QStringList folders{"", "tools/", "tests/install/", "fuzz/", "bench/"};
    for (const QString &folder : folders) {
        // Sorted by name, so the rows come in the same order on every run.
        const QFileInfoList files = QDir(top + folder).entryInfoList(QDir::Files | QDir::Executable, QDir::Name);
        for (const QFileInfo &file : files) {
            QFile script(file.filePath());
            // The first two bytes tell scripts from other executables; a compiled program in one
            // of these folders is passed over, as is a file that cannot be read.
            if (!script.open(QIODevice::ReadOnly) || !script.read(2).startsWith("#!"))
                continue;
            // Relative to the top folder, such as "tools/screenshot.sh", which is also how a
            // script must name itself in its usage.
            const QString name = folder + file.fileName();
            // The name is escaped so that its dots match only dots. A leading ./ is optional, and
            // the space or newline after the name keeps "run" from matching a longer name that
            // starts the same way.
            QTest::newRow(qPrintable(QStringLiteral("every script: %1 --help").arg(name)))
                << file.filePath() << QStringList{"--help"} << 0
                << QStringLiteral(R"(^usage: (\./)?%1[ \n])").arg(QRegularExpression::escape(name)) << none
                << QStringList{};
        }
    }
}

void TestToolArguments::answers()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, output);
    QFETCH(QString, errors);
    QFETCH(QStringList, written);

    // New for each row, so whatever is found in it at the end was left by this one command.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // Qt warns on standard error without a runtime folder of the user's own,
    // as a test run started by hand may lack; a fresh one (mode 0700) keeps
    // that warning out of what is compared.
    QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    // Starts from the caller's environment, so that the scripts still find their interpreters and
    // tools on the PATH; only the one variable is replaced.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder.path());
    process.start(program, arguments);
    // A script that went on to install or build would take far longer.
    if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished();
        QFAIL("the command did not answer within 20 s");
    }
    const QString out = QString::fromLocal8Bit(process.readAllStandardOutput());
    const QString err = QString::fromLocal8Bit(process.readAllStandardError());
    // Checked before the status, because the exit code means nothing after a crash.
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    // The message includes standard error, which usually tells why the status is wrong.
    QVERIFY2(process.exitCode() == status, qPrintable(QStringLiteral("status %1, standard error:\n%2")
                                                          .arg(process.exitCode())
                                                          .arg(err)));
    // An empty pattern needs its own case: as a regular expression it would match any text, while
    // here it demands silence.
    const auto matches = [](const QString &text, const QString &pattern) {
        return pattern.isEmpty() ? text.isEmpty() : QRegularExpression(pattern).match(text).hasMatch();
    };
    QVERIFY2(matches(out, output), qPrintable(QStringLiteral("standard output:\n") + out));
    QVERIFY2(matches(err, errors), qPrintable(QStringLiteral("standard error:\n") + err));
    // Folders are listed as well, so a stray one fails the row just as a stray file does. The list
    // is sorted by name, and a row that expects several files must give them in that order.
    const QStringList left = QDir(folder.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    QCOMPARE(left, written);
    // A file that was only opened and never filled would pass the comparison of names, so each
    // must also have some content.
    for (const QString &file : written)
        QVERIFY2(QFileInfo(folder.filePath(file)).size() > 0, qPrintable(file));
}

TOOLKIT_TEST_MAIN(TestToolArguments)
#include "tst_toolarguments.moc"
