// SPDX-License-Identifier: MIT
#include "statuspanel.h"

#include "statusbar.h"

namespace {
int FrameStyle(TStatusPanelBevel bevel)
{
    switch (bevel) {
    case TStatusPanelBevel::pbLowered:
        return QFrame::Panel | QFrame::Sunken;
    case TStatusPanelBevel::pbRaised:
        return QFrame::Panel | QFrame::Raised;
    default:
        return QFrame::NoFrame;
    }
}
} // namespace

TStatusPanel::TStatusPanel(TStatusBar *bar) : QLabel(bar), m_bar(bar)
{
    // Fixed to plain text, as QLabel would otherwise guess the format and render a text that looks
    // like markup.
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setIndent(2);
    setFrameStyle(FrameStyle(m_bevel));
    // Clicks belong to the bar, and its size grip stays reachable under the
    // last panel.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// The width is stored first because PlacePanels reads it back through Width(). A negative one is
// kept as given and laid out as 0; the last panel's shows no effect until another panel follows
// it.
void TStatusPanel::SetWidth(int width)
{
    if (width == m_width)
        return;
    m_width = width;
    m_bar->PlacePanels();
}

void TStatusPanel::SetBevel(TStatusPanelBevel bevel)
{
    if (bevel == m_bevel)
        return;
    m_bevel = bevel;
    setFrameStyle(FrameStyle(bevel));
}
