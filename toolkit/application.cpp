// SPDX-License-Identifier: MIT
#include "application.h"

#include "clock.h"
#include "eventapplication.h"
#include "form.h"
#include "messagebox.h"
#include "toolkitaccessibility.h"
#include "platformchoice.h"
#include "qtarguments.h"
#include "windowframe.h"

#include <QAbstractEventDispatcher>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QResource>
#include <QScopedValueRollback>

#include <algorithm>
#include <stdexcept>

TApplication *Application = nullptr;

namespace {
constexpr char kUnknownError[] = "An unknown error occurred";

QString ErrorText(const std::exception &error)
{
    QString text = QString::fromLocal8Bit(error.what());
    if (!text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    return text;
}

// The program's icon is a resource of the program, as the classic MAINICON
// was: renderings of one drawing at several sizes, in ":/MAINICON" as
// "<size>.rgba", size × size premultiplied RGBA pixels, taken as they are
// (decoding image files would cost more than the rest of a window's set-up).
// Every window without an icon of its own shows it.
void LoadMainIcon()
{
    const QDir folder(QStringLiteral(":/MAINICON"));
    if (!folder.exists())
        return;
    QIcon icon;
    for (const QString &name : folder.entryList(QDir::Files)) {
        bool named = false;
        const int size = QFileInfo(name).completeBaseName().toInt(&named);
        const QByteArray pixels = QResource(folder.filePath(name)).uncompressedData();
        if (!named || size <= 0 || pixels.size() != qsizetype(size) * size * 4)
            continue;
        const QImage rendering(reinterpret_cast<const uchar *>(pixels.constData()), size, size, size * 4,
                               QImage::Format_RGBA8888_Premultiplied);
        icon.addPixmap(QPixmap::fromImage(rendering));
    }
    QGuiApplication::setWindowIcon(icon);
}
} // namespace

TApplication::TApplication(int &argc, char **argv)
{
    // Counted before Qt takes out the options it understands: any argument counts.
    m_paramCount = std::max(argc - 1, 0);
    if (!QCoreApplication::instance()) {
        // Qt settles its platform as the application is made, never after.
        m_qtArguments = std::make_unique<TQtArguments>(argc, argv, ChoosePlatform(TSessionEnvironment::Current()));
        m_ownQtApp = std::make_unique<TEventApplication>(m_qtArguments->Count(), m_qtArguments->Values());
    }
    m_fontConfig.Wait();
    m_frames = std::make_unique<TWindowFrames>();
    Title = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    LoadMainIcon();
    InstallToolkitAccessibility();
    Application = this;
    m_idleConnection = QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                                        QCoreApplication::instance(), [this] { Idle(); });
}

TApplication::~TApplication()
{
    QObject::disconnect(m_idleConnection);
    // Forms go before the Qt application that their widgets need.
    while (ComponentCount() > 0)
        delete Components(ComponentCount() - 1);
    if (Application == this)
        Application = nullptr;
}

void TApplication::Run()
{
    if (m_terminated)
        return;
    if (m_mainForm && ShowMainForm)
        m_mainForm->Show();
    QCoreApplication::exec();
}

void TApplication::Terminate()
{
    m_terminated = true;
    QCoreApplication::exit(0);
}

void TApplication::ProcessMessages()
{
    QCoreApplication::processEvents();
}

void TApplication::ProcessMessagesUntil(uint32_t deadline)
{
    TClock &clock = TClock::Current();
    do {
        const int32_t remaining = int32_t(deadline - clock.TickCount());
        clock.WaitForMessages(std::max(remaining + 1, 0));
    } while (int32_t(clock.TickCount() - deadline) <= 0);
}

void TApplication::ShowException(const std::exception &error)
{
    MessageBox(ErrorText(error), Title, MB_OK);
}

void TApplication::HandleException(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &known) {
        ShowException(known);
    } catch (...) {
        ShowException(std::runtime_error(kUnknownError));
    }
}

void TApplication::AddForm(TForm *form)
{
    m_forms.push_back(form);
}

void TApplication::RemoveForm(TForm *form)
{
    std::erase(m_forms, form);
    if (m_mainForm == form)
        m_mainForm = nullptr;
}

void TApplication::Idle()
{
    // The first idle moment comes while a window just shown waits for the
    // window system to put it on the screen: what the handler builds then
    // is in the window's first paint.
    // A box that the handler (or its error) shows runs a loop of its own,
    // which goes idle too; the handler is not run again inside itself.
    if (!OnIdle || m_idling)
        return;
    const QScopedValueRollback idling(m_idling, true);
    bool done = true;
    // Copied so that a handler may clear or replace the event while it runs.
    TIdleEvent handler = OnIdle;
    CallGuarded([&] { handler(this, done); });
}

void RouteException(std::exception_ptr error)
{
    if (Application) {
        Application->HandleException(error);
        return;
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &known) {
        qWarning("Unhandled error: %s", qPrintable(ErrorText(known)));
    } catch (...) {
        qWarning("Unhandled error: %s.", kUnknownError);
    }
}
