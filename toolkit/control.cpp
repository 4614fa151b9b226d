// SPDX-License-Identifier: MIT
#include "control.h"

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
    const QRect bounds = m_widget->geometry();
    m_widget->setParent(parent ? parent->ClientWidget() : nullptr);
    m_widget->setGeometry(bounds);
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
    const QRect bounds(left, top, std::max(width, 0), std::max(height, 0));
    if (bounds == m_widget->geometry())
        return;
    const bool resized = bounds.size() != m_widget->size();
    m_widget->setGeometry(bounds);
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
    if (visible == Visible())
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

void TControl::SetBorderWidth(int width)
{
    if (width == m_borderWidth)
        return;
    m_borderWidth = width;
    AlignControls();
}

void TControl::AlignControls(const TControl *cause)
{
    const QWidget *client = ClientWidget();
    int left = m_borderWidth;
    int top = m_borderWidth;
    int right = client->width() - m_borderWidth;
    int bottom = client->height() - m_borderWidth;

    auto place = [](TControl *control, int l, int t, int w, int h) {
        control->m_widget->setGeometry(l, t, std::max(w, 0), std::max(h, 0));
    };
    auto aligned = [this](TAlign align) {
        std::vector<TControl *> list;
        for (TControl *child : m_controls)
            if (child->m_align == align && child->Visible())
                list.push_back(child);
        return list;
    };
    auto byPosition = [cause](std::vector<TControl *> list, auto key) {
        std::stable_sort(list.begin(), list.end(), [&key, cause](TControl *a, TControl *b) {
            return key(a) < key(b) || (key(a) == key(b) && a == cause);
        });
        return list;
    };

    for (TControl *c : byPosition(aligned(TAlign::alTop), [](TControl *c) { return c->Top(); })) {
        place(c, left, top, right - left, c->Height());
        top += c->Height();
    }
    for (TControl *c : byPosition(aligned(TAlign::alBottom), [](TControl *c) { return -(c->Top() + c->Height()); })) {
        place(c, left, bottom - c->Height(), right - left, c->Height());
        bottom -= c->Height();
    }
    for (TControl *c : byPosition(aligned(TAlign::alLeft), [](TControl *c) { return c->Left(); })) {
        place(c, left, top, c->Width(), bottom - top);
        left += c->Width();
    }
    for (TControl *c : byPosition(aligned(TAlign::alRight), [](TControl *c) { return -(c->Left() + c->Width()); })) {
        place(c, right - c->Width(), top, c->Width(), bottom - top);
        right -= c->Width();
    }
    for (TControl *c : aligned(TAlign::alClient))
        place(c, left, top, right - left, bottom - top);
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
    QFont font(name);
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
    if (OnClick)
        OnClick(this);
}

bool TControl::MessageReceived(TMessageEvent &)
{
    return false;
}

void TControl::NameChanged()
{
    m_widget->setObjectName(Name());
}
