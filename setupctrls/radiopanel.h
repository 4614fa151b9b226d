// SPDX-License-Identifier: MIT
#pragma once

#include "panel.h"

#include <QStringList>

class TMemo;

using TRadioPanelChangeEvent = std::function<void(TComponent *sender)>;

// What a highlight circle's popup shows: explanatory lines for the popup's
// memo and the controls laid out on the panel. It waits hidden on the main
// window, where its position decides where the popup opens, until the popup
// takes it in for good; from then on InPopup is set and the panel follows
// FinalAnchors.
class TRadioPanel : public TPanel
{
public:
    explicit TRadioPanel(TComponent *owner);

    // Kept for the board description; nothing reads or fires them.
    bool RadioEnabled = false;
    TRadioPanelChangeEvent OnRadioChange;

    const QStringList &Lines() const { return m_lines; }
    // Takes a copy: later changes to the caller's list do not reach the panel.
    void SetLines(const QStringList &lines) { m_lines = lines; }

    // The popup's text memo, once the popup is built; not owned.
    TMemo *PopupMemo = nullptr;
    int MemoHeight = 58;
    // Become the popup window's activation events.
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;

    TAnchors FinalAnchors() const { return m_finalAnchors; }
    // Applied to Anchors at once while the panel is in its popup.
    void SetFinalAnchors(TAnchors anchors);

    // Set by the popup when it takes the panel in.
    bool InPopup = false;

private:
    QStringList m_lines;
    TAnchors m_finalAnchors = akLeft | akTop;
};
