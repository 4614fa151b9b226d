// SPDX-License-Identifier: MIT
#include "panel.h"

#include <QPainter>

// Draws the bevel as four lines in the palette's Light and Dark colours, swapped between raised
// and lowered; SetBevelOuter stores the style and schedules the repaint in which paintEvent reads
// it.
TPanel::TPanel(TComponent *owner) : TCustomControl(owner)
{
    // A panel covers what lies under it, even where its parent has another
    // colour.
    SetColor(Color());
}

void TPanel::SetBevelOuter(TBevelCut bevel)
{
    if (bevel == m_bevelOuter)
        return;
    m_bevelOuter = bevel;
    update();
}

void TPanel::paintEvent(QPaintEvent *)
{
    if (m_bevelOuter == TBevelCut::bvNone)
        return;
    QPainter painter(this);
    const QColor light = palette().color(QPalette::Light);
    const QColor dark = palette().color(QPalette::Dark);
    const bool raised = m_bevelOuter == TBevelCut::bvRaised;
    const QRect r = rect().adjusted(0, 0, -1, -1);
    painter.setPen(raised ? light : dark);
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    // Drawn second, so this colour wins the two corners that both pairs share, bottom left and top
    // right.
    painter.setPen(raised ? dark : light);
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());
}
