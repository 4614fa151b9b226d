// SPDX-License-Identifier: MIT
#include "form.h"

#include "application.h"
#include "mainmenu.h"
#include "screen.h"
#include "windowframe.h"

#include <QCloseEvent>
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

// The frames that shown windows had, by border style (of which there are
// two), and whether the window manager was asked for one before any showed.
QMargins s_knownFrames[2];
bool s_frameAsked[2];

// How long a window manager may take to frame and place a new window, and
// how often the window is checked meanwhile.
constexpr int kSettleMs = 600;
constexpr int kSettleCheckMs = 25;
// How long a shown window may wait for its first expose.
constexpr int kFirstPaintWaitMs = 500;
} // namespace

TForm::TForm(TComponent *owner) : TWidgetControl<QWidget>(owner), m_client(new TFormClient(this, this))
{
    m_settleTimer.setInterval(kSettleCheckMs);
    QObject::connect(&m_settleTimer, &QTimer::timeout, this, [this] { Settle(); });
    SetColor(clBtnFace);
    m_requested = QRect(pos(), size());
    m_requestedClient = size();
    LayoutClient();
    if (Application)
        Application->AddForm(this);
}

TForm::~TForm()
{
    if (Application)
        Application->RemoveForm(this);
}

QRect TForm::BoundsRect() const
{
    return QRect(frameGeometry().topLeft(), geometry().size().grownBy(FrameMargins()));
}

QMargins TForm::ActualFrame() const
{
    const QRect frame = frameGeometry();
    const QRect inner = geometry();
    return QMargins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                    frame.bottom() - inner.bottom());
}

QMargins TForm::FrameMargins() const
{
    // Until the window is framed, take the frame that a window of the same
    // border style had, or that the window manager announced for it, so
    // that a client size set before showing (a popup sized to its panel,
    // then held to a minimum outer size) comes out right at once under a
    // window manager too.
    const QMargins actual = ActualFrame();
    if (!actual.isNull())
        return actual;
    const int style = int(m_borderStyle);
    const QMargins sameStyle = s_knownFrames[style];
    return sameStyle.isNull() ? s_knownFrames[1 - style] : sameStyle;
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
    // The user may have moved or resized a settled window since the last
    // request: start from where it is now.
    if (isVisible() && !m_settling) {
        m_requested = BoundsRect();
        m_requestedClient = m_client->size();
    }
}

void TForm::AskForFrame()
{
    // Asking costs a window and a round trip to the window manager, so it is
    // done only where a client size must turn into an outer size before the
    // window is framed, once per border style.
    const int style = int(m_borderStyle);
    if (!ActualFrame().isNull() || !s_knownFrames[style].isNull() || s_frameAsked[style])
        return;
    s_frameAsked[style] = true;
    if (const std::optional<QMargins> announced = AnnouncedFrame(windowFlags()))
        s_knownFrames[style] = *announced;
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
    if (isVisible() && !ActualFrame().isNull() && !isMaximized() && !isMinimized())
        s_knownFrames[int(m_borderStyle)] = frame;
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
    m_margins = frame;

    // The user may resize within the outer sizes allowed, no further; a
    // lifted limit frees the window again.
    const TSizeConstraints &limits = Constraints();
    setMinimumSize(std::max(limits.MinWidth - horizontal, 0), std::max(limits.MinHeight - vertical + menu, 0));
    setMaximumSize(limits.MaxWidth > 0 ? std::max(limits.MaxWidth - horizontal, 0) : QWIDGETSIZE_MAX,
                   limits.MaxHeight > 0 ? std::max(limits.MaxHeight - vertical + menu, 0) : QWIDGETSIZE_MAX);

    if (!m_systemPlaces)
        move(position); // a window's position is that of its frame
    resize(client.width(), client.height() + menu);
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

void TForm::UpdateWindowFlags()
{
    Qt::WindowFlags flags = Qt::Window;
    if (m_borderStyle == TFormBorderStyle::bsSizeToolWin)
        flags = Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    if (m_formStyle == TFormStyle::fsStayOnTop)
        flags |= Qt::WindowStaysOnTopHint;
    const bool shown = isVisible();
    setWindowFlags(flags); // hides a shown window
    if (shown)
        show();
}

void TForm::Show()
{
    if (!isVisible())
        m_shownFor.start();
    const bool firstShow = !testAttribute(Qt::WA_WState_Created);
    if (firstShow) {
        // Some platforms know the frame as soon as the window exists.
        winId();
        if (Align() == TAlign::alClient) {
            // A main window aligned to the client area fills the desktop's
            // work area with its frame, also once it is restored.
            const QRect area = TScreen::WorkArea();
            SetBounds(area.x(), area.y(), area.width(), area.height());
        }
        m_centring = Position == TPosition::poScreenCenter || Position == TPosition::poMainFormCenter;
        m_systemPlaces = Position == TPosition::poDefaultPosOnly;
        ApplyRequestedGeometry();
        if (Position == TPosition::poDefaultPosOnly)
            setAttribute(Qt::WA_Moved, false); // the window manager places it
    }
    switch (m_state) {
    case TWindowState::wsMaximized:
        ApplyRequestedGeometry(); // the size it is restored to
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
    if (firstShow) {
        ApplyRequestedGeometry(); // now that it is shown, with the frame as far as known
        if (ActualFrame().isNull())
            StartSettling();
        else
            m_centring = m_systemPlaces = false;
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
            StartSettling();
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

int TForm::FirstPaintDue() const
{
    if (!isVisible() || isMinimized() || !m_shownFor.isValid())
        return 0;
    const QWindow *window = windowHandle();
    if (!window || window->isExposed())
        return 0;
    return std::max(kFirstPaintWaitMs - int(m_shownFor.elapsed()), 0);
}

void TForm::StartSettling()
{
    m_settling = true;
    m_settlingFor.start();
    m_settleTimer.start();
}

void TForm::Settle()
{
    // A window manager frames a new window some time after it is shown, and
    // meanwhile may still move it or answer with an older size; Qt tells of
    // the frame without an event. So for a short while the window is checked
    // and what the program asked for is applied again with the frame known.
    if (!isVisible() || m_settlingFor.elapsed() > kSettleMs) {
        m_settleTimer.stop();
        m_settling = m_centring = m_systemPlaces = false;
        return;
    }
    if (isMaximized() || isMinimized() || isFullScreen())
        return;
    if (FrameMargins() != m_margins || BoundsRect() != m_requested)
        ApplyRequestedGeometry();
}

void TForm::resizeEvent(QResizeEvent *event)
{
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
        break;
    }
    event->accept();
    if (Application && Application->MainForm() == this)
        Application->Terminate();
}
