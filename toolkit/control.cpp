// SPDX-License-Identifier: MIT
#include "control.h"

#include "fontfamily.h"

#include <QPalette>
#include <QWidget>

#include <algorithm>

TControl::TControl(TComponent *owner, QWidget *widget) : TComponent(owner), m_widget(widget)
{
}

TControl::~TControl()
{
    // Children are freed by their owner or by the widget tree after us; they
    // must not reach back into this object on the way.
    for (TControl *child : m_controls)
        child->m_parent = nullptr;
    if (m_parent)
        std::erase(m_parent->m_controls, this);
}

void TControl::SetParent(TControl *parent)
{
    if (parent == m_parent)
        return;
    if (m_parent)
        std::erase(m_parent->m_controls, this);
    m_parent = parent;
    const QPoint position = m_widget->pos();
    m_widget->setParent(parent ? parent->ClientWidget() : nullptr);
    // Only the position is kept: a control may size itself to its new
    // parent (a label to the font it inherits there).
    m_widget->move(position);
    UpdateAnchorRules();
    if (parent) {
        m_widget->setVisible(m_visible);
        parent->m_controls.push_back(this);
        parent->AlignControls();
    }
}

QRect TControl::BoundsRect() const
{
    return m_widget->geometry();
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    const QSize size = m_constraints.Apply(QSize(std::max(width, 0), std::max(height, 0)));
    const QRect bounds(QPoint(left, top), size);
    if (bounds == m_widget->geometry())
        return;
    const bool resized = bounds.size() != m_widget->size();
    m_widget->setGeometry(bounds);
    UpdateAnchorRules();
    if (m_parent && m_align != TAlign::alNone)
        m_parent->AlignControls(this);
    // A shown widget realigns in its resize event; a hidden one hears of its
    // new size only when shown, so realign it now.
    if (resized && !m_widget->isVisible())
        AlignControls();
}

int TControl::ClientWidth() const
{
    return ClientWidget()->width();
}

int TControl::ClientHeight() const
{
    return ClientWidget()->height();
}

bool TControl::Visible() const
{
    return m_widget->isWindow() ? m_widget->isVisible() : m_visible;
}

void TControl::SetVisible(bool visible)
{
    // A control not yet given a parent is a window that was never shown, so
    // Visible() alone cannot tell that hiding it is a change: its flag must
    // still say hidden once it has a parent.
    if (visible == Visible() && visible == m_visible)
        return;
    m_visible = visible;
    m_widget->setVisible(visible);
    if (m_parent && m_align != TAlign::alNone)
        m_parent->AlignControls(this);
}

void TControl::SetAlign(TAlign align)
{
    if (align == m_align)
        return;
    m_align = align;
    if (m_parent)
        m_parent->AlignControls(this);
}

void TControl::SetAnchors(TAnchors anchors)
{
    m_anchors = anchors;
    UpdateAnchorRules();
}

void TControl::UpdateAnchorRules()
{
    m_anchorOrigin = m_widget->geometry();
    m_anchorParentSize = m_parent ? m_parent->ClientWidget()->size() : QSize();
}

void TControl::SetConstraints(const TSizeConstraints &constraints)
{
    if (constraints == m_constraints)
        return;
    m_constraints = constraints;
    SetBounds(Left(), Top(), Width(), Height());
}

void TControl::SetBorderWidth(int width)
{
    if (width == m_borderWidth)
        return;
    m_borderWidth = width;
    AlignControls();
}

void TControl::AlignControls(const TControl *cause)
{
    const QSize client = ClientWidget()->size();
    std::vector<Layout::AlignItem> items;
    std::vector<TControl *> placed;
    int causeIndex = -1;
    for (TControl *child : m_controls) {
        if (child->m_align == TAlign::alNone) {
            if (child->m_anchors != (akLeft | akTop) && child->m_anchorParentSize.isValid()) {
                const QRect bounds = Layout::AnchoredBounds(child->m_anchorOrigin, child->m_anchors,
                                                            child->m_anchorParentSize, client);
                child->m_widget->setGeometry(QRect(bounds.topLeft(), child->m_constraints.Apply(bounds.size())));
            }
            continue;
        }
        if (!child->Visible())
            continue;
        if (child == cause)
            causeIndex = int(items.size());
        items.push_back({child->m_align, child->m_widget->geometry()});
        placed.push_back(child);
    }
    if (items.empty())
        return;
    const QRect area = QRect(QPoint(0, 0), client).adjusted(m_borderWidth, m_borderWidth, -m_borderWidth, -m_borderWidth);
    const std::vector<QRect> bounds = Layout::AlignBounds(area, items, causeIndex);
    for (size_t i = 0; i < placed.size(); ++i)
        placed[i]->m_widget->setGeometry(bounds[i]);
}

void TControl::SetColor(TColor color)
{
    m_color = color;
    ApplyColor(ClientWidget(), ClientWidget()->backgroundRole());
}

void TControl::ApplyColor(QWidget *target, int role)
{
    QPalette palette = target->palette();
    palette.setColor(QPalette::ColorRole(role), ColorToQColor(m_color));
    target->setPalette(palette);
    target->setAutoFillBackground(true);
}

void TControl::SetFont(const QString &name, int size, bool bold)
{
    QFont font = InstalledFont(name);
    if (size < 0)
        font.setPixelSize(-size);
    else
        font.setPointSize(size);
    font.setBold(bold);
    m_widget->setFont(font);
}

void TControl::SetFontColor(TColor color)
{
    QPalette palette = m_widget->palette();
    const QColor text = ColorToQColor(color);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::ButtonText, text);
    m_widget->setPalette(palette);
}

void TControl::BringToFront()
{
    if (m_parent) {
        std::erase(m_parent->m_controls, this);
        m_parent->m_controls.push_back(this);
    }
    m_widget->raise();
}

void TControl::Invalidate()
{
    m_widget->update();
}

void TControl::Repaint()
{
    m_widget->repaint();
}

void TControl::Click()
{
    // Copied, so that a handler may replace or clear the event while it runs
    // (a button that turns into another button on its own click).
    if (const TNotifyEvent handler = OnClick)
        handler(this);
}

bool TControl::MessageReceived(TMessageEvent &)
{
    return false;
}

void TControl::NameChanged()
{
    m_widget->setObjectName(Name());
}

bool TControl::DrawContent(QPaintDevice &, const QTransform &) const
{
    return false;
}
