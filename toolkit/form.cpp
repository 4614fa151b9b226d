// SPDX-License-Identifier: MIT
#include "form.h"

#include "application.h"
#include "mainmenu.h"
#include "screen.h"
#include "windowframe.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHideEvent>
#include <QMoveEvent>
#include <QMenuBar>
#include <QWindow>

#include <algorithm>
#include <optional>

namespace {
// The client area tells its form when to realign the form's children.
class TFormClient : public QWidget
{
public:
    TFormClient(TForm *form, QWidget *parent) : QWidget(parent), m_form(form) {}

protected:
    void resizeEvent(QResizeEvent *) override { m_form->AlignControls(); }

private:
    TForm *m_form;
};

} // namespace

TWindowFrames *TForm::Frames()
{
    return Application ? Application->Frames() : nullptr;
}

Qt::WindowFlags TForm::WindowFlagsFor(TFormBorderStyle border, TFormStyle style, bool secondary)
{
    // A window that belongs to the main window is transient for it, and X11
    // window managers keep a transient window above its main window, take
    // it off the screen when that is minimised and bring it back with it.
    // Qt tells X11 of a transient parent for dialog and tool windows only.
    Qt::WindowFlags flags = secondary ? Qt::Dialog : Qt::Window;
    if (border == TFormBorderStyle::bsSizeToolWin)
        flags = Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    // Staying on top means above the main window, which the transient parent
    // gives; the hint would put the window above every other program too.
    if (style == TFormStyle::fsStayOnTop && !secondary)
        flags |= Qt::WindowStaysOnTopHint;
    return flags;
}

namespace {
// How long after a window appeared the window manager may still be placing it.
constexpr int kSettleMs = 2000;
} // namespace

TForm::TForm(TComponent *owner) : TWidgetControl<QWidget>(owner), m_client(new TFormClient(this, this))
{
    SetColor(clBtnFace);
    m_requested = QRect(pos(), size());
    m_requestedClient = size();
    LayoutClient();
    if (Application)
        Application->AddForm(this);
    if (TWindowFrames *frames = Frames())
        QObject::connect(frames, &TWindowFrames::FrameChanged, this, [this](QWidget *window) {
            if (window == this)
                FrameAnnounced();
        });
}

TForm::~TForm()
{
    if (Application)
        Application->RemoveForm(this);
}

void TForm::SetMenu(TMainMenu *menu)
{
    if (menu == m_menu)
        return;
    if (m_menuBar)
        m_menuBar->setParent(nullptr);
    m_menu = menu;
    m_menuBar = menu ? menu->MenuBar() : nullptr;
    if (m_menuBar) {
        m_menuBar->setParent(this);
        m_menuBar->show();
    }
    ApplyRequestedGeometry();
}

TWindowState TForm::WindowState() const
{
    if (!isVisible())
        return m_state;
    if (isMaximized())
        return TWindowState::wsMaximized;
    return isMinimized() ? TWindowState::wsMinimized : TWindowState::wsNormal;
}

void TForm::SetWindowState(TWindowState state)
{
    m_state = state;
    if (isVisible())
        Show();
}

void TForm::SetFormStyle(TFormStyle style)
{
    if (style == m_formStyle)
        return;
    m_formStyle = style;
    UpdateWindowFlags();
}

void TForm::SetBorderStyle(TFormBorderStyle style)
{
    if (style == m_borderStyle)
        return;
    m_borderStyle = style;
    UpdateWindowFlags();
}

TForm *TForm::OwningMainForm() const
{
    TForm *main = Application ? Application->MainForm() : nullptr;
    return main == this ? nullptr : main;
}

Qt::WindowFlags TForm::WantedWindowFlags() const
{
    return WindowFlagsFor(m_borderStyle, m_formStyle, OwningMainForm() != nullptr);
}

void TForm::UpdateWindowFlags()
{
    const Qt::WindowFlags flags = WantedWindowFlags();
    if (flags == windowFlags())
        return;
    const bool shown = isVisible();
    setWindowFlags(flags); // hides a shown window
    if (shown)
        show();
}

void TForm::BelongToMainForm()
{
    // A main form not yet on the screen has nothing to hold a window above.
    const TForm *main = OwningMainForm();
    if (main && main->windowHandle())
        windowHandle()->setTransientParent(main->windowHandle());
}

void TForm::Show()
{
    const bool appearing = !isVisible();
    // Qt makes a new native window for a window shown again after a close.
    const bool newWindow = !testAttribute(Qt::WA_WState_Created);
    if (newWindow)
        MakeNativeWindow();
    if (!m_shownBefore)
        TakeFirstPlace();
    m_shownBefore = true;
    if (appearing) {
        m_shownFor.start();
        // A window that the window manager maximised or minimised before it
        // was hidden comes back as the program asks, at its place and size.
        if (m_state == TWindowState::wsNormal && (isMaximized() || isMinimized())) {
            setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
            // The frame it had then is not the one it will have.
            if (TWindowFrames *frames = Frames())
                frames->Forget(this);
        }
        // Where and as asked for, or as it was when hidden. Also when the
        // native window was kept: a window manager may put a window mapped
        // again elsewhere (mutter keeps the frame's corner and puts the
        // title bar above it).
        ApplyRequestedGeometry();
    }
    ShowInState();
    if (appearing) {
        // The window manager frames a new window, and frames a hidden one
        // anew when it comes back; then what the program asked for is
        // applied once more. Offscreen the frame is known already.
        const TWindowFrames *frames = Frames();
        m_awaitingFrame = ActualFrame().isNull() || (!newWindow && frames && frames->Announcing());
        if (!m_awaitingFrame)
            m_centring = m_systemPlaces = false;
    }
}

void TForm::MakeNativeWindow()
{
    UpdateWindowFlags();
    // Some platforms know the frame as soon as the window exists.
    winId();
    windowHandle()->installEventFilter(this);
    BelongToMainForm();
    if (TWindowFrames *frames = Frames())
        frames->Forget(this);
}

void TForm::TakeFirstPlace()
{
    if (Align() == TAlign::alClient) {
        // A main window aligned to the client area fills the desktop's work
        // area with its frame, also once it is restored.
        m_requested = TScreen::WorkArea();
        m_keepClientWidth = m_keepClientHeight = false;
    }
    m_centring = Position == TPosition::poScreenCenter || Position == TPosition::poMainFormCenter;
    m_systemPlaces = Position == TPosition::poDefaultPosOnly;
    if (m_systemPlaces)
        setAttribute(Qt::WA_Moved, false); // the window manager places it
}

void TForm::ShowInState()
{
    switch (m_state) {
    case TWindowState::wsMaximized:
        showMaximized();
        break;
    case TWindowState::wsMinimized:
        showMinimized();
        break;
    default:
        if (isMinimized() || isMaximized())
            showNormal();
        else
            show();
        raise();
        activateWindow();
    }
}

bool TForm::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::WindowStateChange:
        // A main window restored from maximised fills the work area with its
        // frame, which is back too: not the size that the window manager
        // remembers, whose caption would sit above the screen.
        if (Align() == TAlign::alClient && !isMaximized() && !isMinimized()
            && static_cast<QWindowStateChangeEvent *>(event)->oldState() & Qt::WindowMaximized) {
            ApplyRequestedGeometry();
            m_awaitingFrame = true; // the frame may come back only after this
        }
        break;
    case QEvent::WindowActivate:
        Activated(true);
        break;
    case QEvent::WindowDeactivate:
        Activated(false);
        break;
    default:
        break;
    }
    return TWidgetControl<QWidget>::event(event);
}

bool TForm::eventFilter(QObject *watched, QEvent *event)
{
    // A hidden form may still be the window that the window system sends
    // keys to, for a moment after it hid; it takes none.
    if (watched == windowHandle() && !isVisible()) {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
            return true;
        default:
            break;
        }
    }
    return TWidgetControl<QWidget>::eventFilter(watched, event);
}

void TForm::hideEvent(QHideEvent *event)
{
    // Qt forgets a closed window's place and size with its native window;
    // the next show puts it back where and as it was left.
    if (!event->spontaneous() && !isMaximized()) {
        m_requested = BoundsRect();
        m_requestedClient = m_client->size();
    }
    m_awaitingFrame = m_centring = m_systemPlaces = false;
    TWidgetControl<QWidget>::hideEvent(event);
}

void TForm::moveEvent(QMoveEvent *event)
{
    TWidgetControl<QWidget>::moveEvent(event);
    // mutter keeps a hidden window's frame corner and, mapping the window
    // again, puts its client area there and the title bar above: the
    // window would climb by a title bar at every showing. Such a move, in
    // the moments after the window appeared, is undone; a user's move that
    // lands exactly there then is not likely.
    const bool justShown = m_shownFor.isValid() && m_shownFor.elapsed() < kSettleMs;
    if (justShown && event->spontaneous() && !m_systemPlaces && !isMaximized() && !isMinimized()
        && ActualFrame().top() > 0 && geometry().topLeft() == m_requested.topLeft())
        ApplyRequestedGeometry();
}

void TForm::resizeEvent(QResizeEvent *event)
{
    // A window manager that maximises or restores a window changes its
    // frame first, but the news of that may come after the resize, and the
    // first paint at the new size must already centre with the new frame.
    if (TWindowFrames *frames = Frames(); frames && event->spontaneous())
        frames->ReadAgain(this);
    QWidget::resizeEvent(event);
    LayoutClient();
}

void TForm::Activated(bool active)
{
    SendMessage(this, WM_ACTIVATE, active ? WA_ACTIVE : WA_INACTIVE);
    // Copied, so that the handler may replace or clear its own event.
    if (const TNotifyEvent handler = active ? OnActivate : OnDeactivate)
        CallGuarded([&] { handler(this); });
}

namespace {
// The focusable widgets of a control tree in tab order: each control's
// children sorted by TabOrder (stable, so unset ones keep creation order).
void CollectTabOrder(const TControl *parent, QList<QWidget *> &order)
{
    std::vector<TControl *> children = parent->Controls();
    std::stable_sort(children.begin(), children.end(),
                     [](const TControl *a, const TControl *b) { return a->TabOrder() < b->TabOrder(); });
    for (const TControl *child : children) {
        // Also controls that take Tab focus only at times (a radio button
        // while it is the checked one of its group).
        if (child->Widget()->focusPolicy() != Qt::NoFocus)
            order << child->Widget();
        CollectTabOrder(child, order);
    }
}
} // namespace

void TForm::DoCreate()
{
    QList<QWidget *> order;
    CollectTabOrder(this, order);
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    if (OnCreate)
        OnCreate(this);
}

void TForm::closeEvent(QCloseEvent *event)
{
    TCloseAction action = TCloseAction::caHide;
    const TCloseEvent handler = OnClose; // the handler may replace its own event
    // A handler that fails half way has not agreed to the close.
    if (handler && !CallGuarded([&] { handler(this, action); }))
        action = TCloseAction::caNone;
    switch (action) {
    case TCloseAction::caNone:
        event->ignore();
        return;
    case TCloseAction::caMinimize:
        event->ignore();
        showMinimized();
        return;
    case TCloseAction::caFree:
        deleteLater();
        break;
    case TCloseAction::caHide:
        // Qt would drop the native window of a closed window; a hidden one
        // keeps it, so showing it again is one request to the window system
        // and not a new window for the window manager to take in and frame.
        // Where no window manager hands the focus on (offscreen, or none
        // running), a hidden window keeps it until the main window's
        // activation comes through; keys meanwhile are not its (eventFilter).
        if (TForm *main = OwningMainForm()) {
            const bool focused = QGuiApplication::focusWindow() == windowHandle();
            event->ignore();
            hide();
            if (focused && main->isVisible())
                main->activateWindow();
            return;
        }
        break;
    }
    event->accept();
    if (Application && Application->MainForm() == this)
        Application->Terminate();
}
