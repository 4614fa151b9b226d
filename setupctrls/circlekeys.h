// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

#include <vector>

class TBoardHighlight;
class TBoardImage;

// Makes the highlight circles of a board image keyboard controls. Each group
// of linked circles is one Tab stop, its first circle; the stops follow the
// order of the category menus ("&Settings", "&Calibration", "&Options", each
// in the circles' stored order), and the circles are the window's only Tab
// stops. Enter or Space on a circle does what a click does: its popup opens,
// is pinned and takes the focus. A focused circle shows a focus mark once
// the keyboard has brought the focus there. Owned by the board image.
class TCircleKeys : public QObject
{
public:
    explicit TCircleKeys(TBoardImage *image);

    // The Tab stops in their order.
    const std::vector<TBoardHighlight *> &Stops() const { return m_stops; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::vector<TBoardHighlight *> m_stops;
};
