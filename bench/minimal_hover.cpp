// SPDX-License-Identifier: MIT
// The hover yardstick under an X server: the plain Qt window of
// bench/minimal_start.cpp, with a bare rectangle over the photograph where
// the guide has its USB connector's circle. When the pointer enters it, a
// tool window of the size of the guide's popup, at the same place, shows the
// same explanation in a read-only memo, with "Previous", "Next" and "Done"
// and a status bar; it is built at the first entry and closes when the
// pointer leaves. Timed as the guide is (bench/pointerhover.h); rounds: the
// first argument (30 when none is given).
#include "firstpaint.h"
#include "minimalwindow.h"
#include "pointerhover.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>

namespace {
// The guide's popup for the USB connector, as measured under Xvfb: its
// client area, its frame's place from the photograph's top left corner, and
// where its controls stand.
constexpr QSize PopupSize(242, 118);
constexpr QPoint PopupFromPhotograph(-270, 281);
constexpr QRect MemoBounds(6, 10, 230, 58);
constexpr QRect StatusBounds(0, 99, 242, 19);
constexpr int ButtonTop = 74;
constexpr QSize ButtonSize(58, 25);
// The circle's bounds over the photograph.
constexpr QRect CircleOnPhotograph(0, 200, 109, 81);

// The popup, a tool window over the main window.
QWidget *BuildPopup(QWidget *owner)
{
    auto *popup = new QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                         Qt::WindowCloseButtonHint);
    popup->setWindowTitle(QStringLiteral("USB Connector"));
    popup->resize(PopupSize);
    popup->setMinimumSize(PopupSize);
    auto *status = new QStatusBar(popup);
    status->setGeometry(StatusBounds);
    status->addWidget(new QLabel);
    int left = 6;
    QPushButton *done = nullptr;
    for (const char *caption : {"Previous", "Next", "Done"}) {
        done = new QPushButton(QString::fromLatin1(caption), popup);
        done->setGeometry(QRect(QPoint(left, ButtonTop), ButtonSize));
        left += 86;
    }
    auto *memo = new QPlainTextEdit(popup);
    memo->setGeometry(MemoBounds);
    memo->setReadOnly(true);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setPlainText(QStringLiteral("The USB connector on this board is a USB type B socket."));
    popup->setFocusProxy(done);
    return popup;
}

// The bare rectangle: kept over the photograph's place in its label, it
// shows the popup while the pointer is over it.
class Spot : public QWidget
{
public:
    explicit Spot(QLabel *photograph) : QWidget(photograph), m_photograph(photograph)
    {
        photograph->installEventFilter(this);
    }

    QWidget *Popup = nullptr;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            setGeometry(CircleOnPhotograph.translated(PhotographOrigin()));
        return false;
    }

    void enterEvent(QEnterEvent *) override
    {
        if (!Popup)
            Popup = BuildPopup(window());
        Popup->move(m_photograph->mapToGlobal(PhotographOrigin()) + PopupFromPhotograph);
        Popup->show();
        Popup->setFocus();
        Popup->activateWindow();
    }

    void leaveEvent(QEvent *) override
    {
        // Hidden, as the guide hides its popups: close() would make Qt 6
        // drop the native window, and the next hover would make a new one.
        if (Popup)
            Popup->hide();
    }

private:
    // The label centres the photograph.
    QPoint PhotographOrigin() const
    {
        const QSize picture = m_photograph->pixmap().size();
        return QPoint((m_photograph->width() - picture.width()) / 2, (m_photograph->height() - picture.height()) / 2);
    }

    QLabel *m_photograph;
};
} // namespace

int main(int argc, char *argv[])
{
    const int rounds = argc > 1 ? QByteArray(argv[1]).toInt() : 30;
    QApplication app(argc, argv);
    UseDialogFace();
    MinimalGuideWindow guide(kSettingsLook, true);
    auto *spot = new Spot(guide.photograph);
    QMainWindow *window = &guide.window;
    PointerHoverTimer hovers(
        // A quarter in from the left edge, where the guide is hovered.
        [spot] { return spot->mapToGlobal(QPoint(spot->width() / 4, spot->height() / 2)); },
        [window] { return window->mapToGlobal(QPoint(window->width() - 20, window->height() - 20)); },
        [spot] { return spot->Popup; }, rounds);
    QLabel *header = guide.header;
    {
        // The loop runs until the window is complete, then on for the hovers.
        QuitAfterCompleteWindow complete(guide.photograph, [header]() -> QWidget * { return header; });
        window->showMaximized();
        QApplication::exec();
    }
    hovers.Start(500);
    return QApplication::exec();
}
