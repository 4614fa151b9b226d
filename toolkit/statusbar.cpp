// SPDX-License-Identifier: MIT
#include "statusbar.h"

#include "statuspanel.h"

#include <QSizeGrip>

#include <algorithm>
#include <stdexcept>

TStatusBar::TStatusBar(TComponent *owner) : TWidgetControl<QStatusBar>(owner)
{
    // Qt would keep the bar as high as its layout wants; a stored height wins.
    setMinimumSize(0, 0);
    SetAlign(TAlign::alBottom);
    // Qt's size grip would be read as an unnamed "grip".
    if (auto *grip = findChild<QSizeGrip *>())
        grip->setAccessibleName(QStringLiteral("Size grip"));
}

TStatusPanel *TStatusBar::AddPanel()
{
    auto *panel = new TStatusPanel(this);
    // Under the size grip, which Qt made first and would otherwise cover.
    panel->lower();
    panel->show();
    m_panels.push_back(panel);
    PlacePanels();
    return panel;
}

TStatusPanel *TStatusBar::Panels(int index) const
{
    if (index < 0 || index >= PanelCount())
        throw std::out_of_range("Status panel index out of range");
    return m_panels[size_t(index)];
}

void TStatusBar::PlacePanels()
{
    int left = 0;
    for (TStatusPanel *panel : m_panels) {
        const int panelWidth = std::max(panel == m_panels.back() ? width() - left : panel->Width(), 0);
        panel->setGeometry(left, 0, panelWidth, height());
        left += panelWidth;
    }
}

void TStatusBar::resizeEvent(QResizeEvent *event)
{
    TWidgetControl<QStatusBar>::resizeEvent(event);
    PlacePanels();
}
