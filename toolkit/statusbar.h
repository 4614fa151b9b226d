// SPDX-License-Identifier: MIT
#pragma once

#include "widgetcontrol.h"

#include <QStatusBar>

#include <vector>

class TStatusPanel;

// The strip at the bottom of a window; aligned to the bottom from the start,
// as the classic status bar is. Its panels stand side by side from the left
// edge; a bar without panels shows nothing.
class TStatusBar : public TWidgetControl<QStatusBar>
{
public:
    explicit TStatusBar(TComponent *owner);

    // Appends a panel: 50 pixels wide, lowered, without text.
    TStatusPanel *AddPanel();
    int PanelCount() const { return int(m_panels.size()); }
    // Throws std::out_of_range for an index that names no panel.
    TStatusPanel *Panels(int index) const;

    // Lays the panels out again after one of them changed its width.
    void PlacePanels();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    std::vector<TStatusPanel *> m_panels;
};
