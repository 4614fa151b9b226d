// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>

class TStatusBar;

enum class TStatusPanelBevel { pbNone, pbLowered, pbRaised };

// One section of a status bar: a line of text in a frame of its own. The
// bar places its panels; Width counts for every panel but the last, which
// reaches to the bar's right end.
class TStatusPanel : public QLabel
{
public:
    explicit TStatusPanel(TStatusBar *bar);

    QString Text() const { return text(); }
    void SetText(const QString &text) { setText(text); }
    int Width() const { return m_width; }
    void SetWidth(int width);
    TStatusPanelBevel Bevel() const { return m_bevel; }
    void SetBevel(TStatusPanelBevel bevel);

private:
    TStatusBar *m_bar;
    int m_width = 50;
    TStatusPanelBevel m_bevel = TStatusPanelBevel::pbLowered;
};
