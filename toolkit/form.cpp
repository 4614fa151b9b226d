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

// What the program knows of window frames; none without an application.
TWindowFrames *Frames()
{
    return Application ? Application->Frames() : nullptr;
}

// The window flags of a form: the main window is a plain window, any other
// a dialog or, with a small caption, a tool window.
Qt::WindowFlags WindowFlagsFor(TFormBorderStyle border, TFormStyle style, bool secondary)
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

QRect TForm::BoundsRect() const
{
    // Qt's own idea of the frame lags behind a window manager that changes
    // it (maximising, restoring): the frame announced counts once there is one.
    if (const TWindowFrames *frames = Frames())
        if (const std::optional<QMargins> announced = frames->Announced(this))
            return geometry().marginsAdded(*announced);
    return QRect(frameGeometry().topLeft(), geometry().size().grownBy(FrameMargins()));
}

QMargins TForm::ActualFrame() const
{
    // Where a window manager announces frames, the announcement is all
    // there is: Qt's figure may be one the window had before.
    if (const TWindowFrames *frames = Frames()) {
        if (const std::optional<QMargins> announced = frames->Announced(this))
            return *announced;
        if (frames->Announcing())
            return {};
    }
    const QRect frame = frameGeometry();
    const QRect inner = geometry();
    return QMargins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                    frame.bottom() - inner.bottom());
}

QMargins TForm::FrameMargins() const
{
    // Until the window is framed, take the frame that a window of the same
    // border style can expect, so that a client size set before showing (a
    // popup sized to its panel, then held to a minimum outer size) comes
    // out right at once under a window manager too.
    const QMargins actual = ActualFrame();
    if (!actual.isNull())
        return actual;
    const TWindowFrames *frames = Frames();
    return frames ? frames->Expected(m_borderStyle) : QMargins();
}

int TForm::MenuHeight() const
{
    return m_menuBar ? m_menuBar->heightForWidth(std::max(width(), 1)) : 0;
}

void TForm::SetBounds(int left, int top, int width, int height)
{
    const QSize outer = Constraints().Apply(QSize(std::max(width, 0), std::max(height, 0)));
    // A dimension set to what it already is asks for nothing new: a client
    // size asked for before stays what counts once the frame is known.
    const QSize current = BoundsRect().size();
    m_keepClientWidth = m_keepClientWidth && outer.width() == current.width();
    m_keepClientHeight = m_keepClientHeight && outer.height() == current.height();
    m_requested = QRect(QPoint(left, top), outer);
    m_centring = m_systemPlaces = false;
    ApplyRequestedGeometry();
}

void TForm::SyncRequestedGeometry()
{
    // The user may have moved or resized a framed window since the last
    // request: start from where it is now.
    if (isVisible() && !m_awaitingFrame) {
        m_requested = BoundsRect();
        m_requestedClient = m_client->size();
    }
}

void TForm::AskForFrame()
{
    // Asking costs a window and a round trip to the window manager, so it is
    // done only where a client size must turn into an outer size before the
    // window is framed, once per border style. Nothing waits for the answer:
    // the window is sized with the best guess meanwhile and sized again when
    // it is framed.
    if (TWindowFrames *frames = Frames(); frames && ActualFrame().isNull())
        frames->Ask(m_borderStyle, windowFlags(), OwningMainForm());
}

void TForm::AskForFrameAhead(TFormBorderStyle border)
{
    TForm *main = Application ? Application->MainForm() : nullptr;
    if (TWindowFrames *frames = Frames(); frames && main)
        frames->Ask(border, WindowFlagsFor(border, TFormStyle::fsNormal, true), main);
}

void TForm::SetClientWidth(int width)
{
    AskForFrame();
    SyncRequestedGeometry();
    m_requestedClient.setWidth(std::max(width, 0));
    m_keepClientWidth = true;
    ApplyRequestedGeometry();
}

void TForm::SetClientHeight(int height)
{
    AskForFrame();
    SyncRequestedGeometry();
    m_requestedClient.setHeight(std::max(height, 0));
    m_keepClientHeight = true;
    ApplyRequestedGeometry();
}

void TForm::ApplyRequestedGeometry()
{
    const QMargins frame = FrameMargins();
    // A window manager may give a maximised window another frame; without
    // one (offscreen) a window's frame is known once it exists.
    if (TWindowFrames *frames = Frames(); frames && !ActualFrame().isNull()
                                          && (!frames->Announcing() || (isVisible() && !isMaximized() && !isMinimized())))
        frames->Learn(m_borderStyle, frame);
    const int menu = MenuHeight();
    const int horizontal = frame.left() + frame.right();
    const int vertical = frame.top() + frame.bottom() + menu;
    QSize client(m_keepClientWidth ? m_requestedClient.width() : m_requested.width() - horizontal,
                 m_keepClientHeight ? m_requestedClient.height() : m_requested.height() - vertical);
    const QSize outer = Constraints().Apply(client + QSize(horizontal, vertical));
    client = (outer - QSize(horizontal, vertical)).expandedTo(QSize(0, 0));

    // A window at the default position stays where the window manager put it.
    const QPoint position = m_centring        ? CentredPosition(outer)
                            : m_systemPlaces ? BoundsRect().topLeft()
                                             : m_requested.topLeft();
    m_requested = QRect(position, outer);
    m_requestedClient = client;

    // The user may resize within the outer sizes allowed, no further; a
    // lifted limit frees the window again.
    const TSizeConstraints &limits = Constraints();
    setMinimumSize(std::max(limits.MinWidth - horizontal, 0), std::max(limits.MinHeight - vertical + menu, 0));
    setMaximumSize(limits.MaxWidth > 0 ? std::max(limits.MaxWidth - horizontal, 0) : QWIDGETSIZE_MAX,
                   limits.MaxHeight > 0 ? std::max(limits.MaxHeight - vertical + menu, 0) : QWIDGETSIZE_MAX);

    const QSize inner(client.width(), client.height() + menu);
    if (m_systemPlaces) {
        resize(inner);
    } else if (testAttribute(Qt::WA_WState_Created)) {
        // Placed by its client area with the frame as this form knows it,
        // not as Qt last learnt it, which may be out of date or unknown yet.
        setGeometry(QRect(position + QPoint(frame.left(), frame.top()), inner));
    } else {
        move(position); // a window's position is that of its frame
        resize(inner);
    }
    LayoutClient();
}

QPoint TForm::CentredPosition(QSize outer) const
{
    QRect area = TScreen::WorkArea();
    if (Position == TPosition::poMainFormCenter && Application && Application->MainForm()
        && Application->MainForm() != this)
        area = Application->MainForm()->BoundsRect();
    return QPoint(area.x() + (area.width() - outer.width()) / 2, area.y() + (area.height() - outer.height()) / 2);
}

void TForm::LayoutClient()
{
    const int menu = MenuHeight();
    if (m_menuBar)
        m_menuBar->setGeometry(0, 0, width(), menu);
    const QRect area(0, menu, width(), std::max(height() - menu, 0));
    if (area == m_client->geometry())
        return;
    m_client->setGeometry(area);
    // A hidden client area hears of its new size only when shown.
    if (!m_client->isVisible())
        AlignControls();
}

void TForm::FitToControls()
{
    std::vector<QRect> bounds;
    for (const TControl *control : Controls())
        if (control->Visible())
            bounds.push_back(control->BoundsRect());
    const QRect box = Layout::BoundingBox(bounds);
    if (box.isNull())
        return;
    for (TControl *control : Controls())
        if (control->Visible())
            control->SetBounds(control->Left() - box.x(), control->Top() - box.y(), control->Width(), control->Height());
    SetClientWidth(box.width());
    SetClientHeight(box.height());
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

void TForm::FrameAnnounced()
{
    // The announcement comes in order with the window system's other news
    // of the window, so applying what the program asked for once, here,
    // cannot be overtaken; and it is done only for the frame of a new or
    // restored window, never over a place or size the user chose since.
    const std::optional<QMargins> frame = Frames()->Announced(this);
    // The outer size changed with the frame: what is placed by it (the
    // centred photograph) takes its place again at the next paint. The news
    // may come after the resize that went with it, under a busy machine.
    if (isVisible())
        update();
    if (!frame || !m_awaitingFrame || !isVisible() || isMaximized() || isMinimized() || isFullScreen())
        return;
    m_awaitingFrame = false;
    FollowFrameOnLimits(*frame);
    ApplyRequestedGeometry();
    m_centring = m_systemPlaces = false;
}

void TForm::FollowFrameOnLimits(const QMargins &frame)
{
    // A window manager may answer the question ahead for its usual windows
    // only (mutter gives its tool windows a lower title bar). An outer size
    // worked out from a client size with that guess is worked out again
    // with the real frame by ApplyRequestedGeometry; a size limit that the
    // program set to that outer size (a popup that may not shrink below its
    // first size) moves with it, or it would hold the client area off its size.
    const QSize guessed(m_requested.width() - m_requestedClient.width(),
                        m_requested.height() - m_requestedClient.height() - MenuHeight());
    const QSize change = QSize(frame.left() + frame.right(), frame.top() + frame.bottom()) - guessed;
    TSizeConstraints limits = Constraints();
    const auto follow = [](int &limit, bool kept, int requested, int by) {
        if (kept && limit == requested)
            limit += by;
    };
    follow(limits.MinWidth, m_keepClientWidth, m_requested.width(), change.width());
    follow(limits.MaxWidth, m_keepClientWidth, m_requested.width(), change.width());
    follow(limits.MinHeight, m_keepClientHeight, m_requested.height(), change.height());
    follow(limits.MaxHeight, m_keepClientHeight, m_requested.height(), change.height());
    ReplaceConstraints(limits); // applied by the caller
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
