// SPDX-License-Identifier: MIT
#pragma once

#include "customcontrol.h"
#include "messages.h"
#include "picture.h"

class TMainMenu;

// Sent to the board image to open its First circle's popup and pin it.
constexpr int WM_BOARDSTART = WM_USER + 162;

// The board photograph and the container of the highlight circles over it.
// It paints the picture like an image control, centres itself in its parent
// window at every paint, and remembers where the stored layout put it so that
// popups can be placed relative to that position.
//
// The placing also runs just before the window paints, so that the first
// picture on screen already shows the image centred: moving it only in its
// own paint would show it at its stored place for one frame.
class TBoardImage : public TCustomControl
{
public:
    explicit TBoardImage(TComponent *owner);

    TPicture &Picture() { return m_picture; }
    const TPicture &Picture() const { return m_picture; }
    void SetPicture(const TPicture &picture) { m_picture.Assign(picture); }

    bool Stretch() const { return m_stretch; }
    void SetStretch(bool stretch);
    bool Center() const { return m_center; }
    void SetCenter(bool center);
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool transparent);
    // A layout-editor aid (height follows the aspect ratio there); stored only.
    bool Scale() const { return m_scale; }
    void SetScale(bool scale);
    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool autoSize);

    bool CenterOnForm = true;
    TMainMenu *Menu = nullptr;
    // The control that WM_BOARDSTART points at, clicks and leaves.
    TControl *First = nullptr;

    bool Drawing() const { return m_drawing; }
    double AspectRatio() const { return m_aspectRatio; }
    bool PositionSaved() const { return m_positionSaved; }
    int DesignLeft() const { return m_designLeft; }
    int DesignTop() const { return m_designTop; }

    // Where the picture goes, in client coordinates.
    QRect DestRect() const;
    // Asked while auto-sizing: takes the picture's size along the free axes.
    bool CanAutoSize(int &newWidth, int &newHeight) const;
    // The picture's palette; true-colour pictures have none.
    bool HasPalette() const;
    // Whether the control covers its whole area itself (nothing shows through).
    bool Opaque() const;

    void SetBounds(int left, int top, int width, int height) override;
    bool MessageReceived(TMessageEvent &message) override;
    // The picture as the image paints it, so that the circles over it show
    // the photograph itself at any scale and wherever the window stands.
    bool DrawContent(QPaintDevice &device, const QTransform &transform) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // Watches the window for the moment before it paints.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The first steps of every paint: remember the stored place once, then
    // centre in the parent.
    void TakePlace();
    // The background where the picture leaves any, then the picture.
    void DrawPicture(QPainter &painter) const;
    // Stores a changed flag and reworks the picture's look; an equal value does nothing.
    void SetDrawingFlag(bool &flag, bool value);
    void PictureChanged();
    bool DoPaletteChange();
    void SetOpaque(bool opaque);

    TPicture m_picture;
    bool m_stretch = false;
    bool m_center = false;
    bool m_transparent = false;
    bool m_drawing = false;
    double m_aspectRatio = 1.0;
    bool m_scale = true;
    bool m_autoSize = false;
    bool m_positionSaved = false;
    int m_designLeft = 0;
    int m_designTop = 0;
};
