// SPDX-License-Identifier: MIT
// Where a form is and how large: the outer bounds and client sizes the
// program asks for, applied with the frame as far as it is known, and again
// when the window manager announces it. The rest of the form is in form.cpp.
#include "form.h"

#include "application.h"
#include "mainmenu.h"
#include "screen.h"

#include <QMenuBar>
#include <QScreen>

#include <algorithm>
#include <optional>

QRect TForm::BoundsRect() const
{
    // Qt's own idea of the frame lags behind a window manager that changes
    // it (maximising, restoring): the frame announced counts once there is one.
    if (const TWindowFrames *frames = Frames())
        if (const std::optional<QMargins> announced = frames->Announced(this))
            return geometry().marginsAdded(*announced);
    const QMargins frame = FrameMargins();
    const QRect inner = geometry();
    // Qt puts the frame's corner where the window's frame property says,
    // which any client may write and Qt takes unchecked: a corner further
    // from the window than a screen is wide is no frame's.
    QPoint corner = frameGeometry().topLeft();
    const QSize screen = this->screen() ? this->screen()->geometry().size() : QSize();
    const qint64 left = qint64(inner.left()) - corner.x(), top = qint64(inner.top()) - corner.y();
    if (left < 0 || top < 0 || left > screen.width() || top > screen.height())
        corner = inner.topLeft() - QPoint(frame.left(), frame.top());
    return QRect(corner, inner.size().grownBy(frame));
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
