// SPDX-License-Identifier: MIT
#include "boardimage.h"

#include "graphics.h"

#include <QPainter>
#include <QShowEvent>
#include <QWindow>

TBoardImage::TBoardImage(TComponent *owner) : TCustomControl(owner)
{
    m_picture.OnChange = [this] { PictureChanged(); };
    SetBounds(Left(), Top(), 105, 105);
    m_autoSize = true;
}

void TBoardImage::SetStretch(bool stretch)
{
    SetDrawingFlag(m_stretch, stretch);
}

void TBoardImage::SetCenter(bool center)
{
    SetDrawingFlag(m_center, center);
}

void TBoardImage::SetTransparent(bool transparent)
{
    SetDrawingFlag(m_transparent, transparent);
}

void TBoardImage::SetScale(bool scale)
{
    SetDrawingFlag(m_scale, scale);
}

void TBoardImage::SetDrawingFlag(bool &flag, bool value)
{
    if (value == flag)
        return;
    flag = value;
    PictureChanged();
}

void TBoardImage::SetAutoSize(bool autoSize)
{
    if (autoSize == m_autoSize)
        return;
    m_autoSize = autoSize;
    if (autoSize)
        SetBounds(Left(), Top(), Width(), Height());
}

QRect TBoardImage::DestRect() const
{
    if (m_stretch)
        return rect();
    const int pictureWidth = m_picture.Width();
    const int pictureHeight = m_picture.Height();
    if (m_center) // division truncates toward zero, as the layout rules want
        return QRect((width() - pictureWidth) / 2, (height() - pictureHeight) / 2, pictureWidth, pictureHeight);
    return QRect(0, 0, pictureWidth, pictureHeight);
}

bool TBoardImage::CanAutoSize(int &newWidth, int &newHeight) const
{
    const TAlign align = Align();
    if (align == TAlign::alNone || align == TAlign::alLeft || align == TAlign::alRight)
        newWidth = m_picture.Width();
    if (align == TAlign::alNone || align == TAlign::alTop || align == TAlign::alBottom)
        newHeight = m_picture.Height();
    return true;
}

bool TBoardImage::HasPalette() const
{
    const TGraphic *graphic = m_picture.Graphic();
    return graphic && graphic->HasPalette();
}

bool TBoardImage::Opaque() const
{
    return testAttribute(Qt::WA_OpaquePaintEvent);
}

void TBoardImage::SetBounds(int left, int top, int width, int height)
{
    if (m_autoSize)
        CanAutoSize(width, height);
    TCustomControl::SetBounds(left, top, width, height);
}

bool TBoardImage::MessageReceived(TMessageEvent &message)
{
    if (message.Msg() != WM_BOARDSTART)
        return TCustomControl::MessageReceived(message);
    if (First) {
        // As if the user pointed at the circle, clicked it and moved away:
        // the click pins the popup that the entry opened.
        SendMessage(First->Widget(), CM_MOUSEENTER, message.WParam(), message.LParam());
        First->Click();
        SendMessage(First->Widget(), CM_MOUSELEAVE, message.WParam(), message.LParam());
    }
    return true;
}

void TBoardImage::TakePlace()
{
    if (!m_positionSaved) {
        m_designLeft = Left();
        m_designTop = Top();
        m_positionSaved = true;
    }
    if (CenterOnForm && Parent()) {
        // The parent's outer size, frame and menu bar included, is what the
        // stored layout was centred on.
        TControl *parent = Parent();
        SetBounds((parent->Width() - Width()) / 2, (parent->Height() - Height()) / 2, Width(), Height());
    }
}

void TBoardImage::showEvent(QShowEvent *event)
{
    TCustomControl::showEvent(event);
    QWidget *top = window();
    if (top == this)
        return;
    // Installing twice keeps one filter; a new window after a parent change
    // gets its own.
    top->installEventFilter(this);
    if (QWindow *handle = top->windowHandle())
        handle->installEventFilter(this);
}

bool TBoardImage::eventFilter(QObject *watched, QEvent *event)
{
    // The window's paint pass starts with an expose from the window system
    // or with an update request; the image moves before the pass works out
    // what to paint, so it is painted once, in its new place.
    if (event->type() == QEvent::Expose || event->type() == QEvent::UpdateRequest) {
        TakePlace();
    }
    return TCustomControl::eventFilter(watched, event);
}

void TBoardImage::paintEvent(QPaintEvent *)
{
    const QPoint before = pos();
    TakePlace();
    // Moved during a paint pass (nothing watched the window): the pass
    // paints only the region the image used to cover, so the rest of it at
    // its new place needs a pass of its own.
    if (pos() != before)
        QMetaObject::invokeMethod(this, qOverload<>(&QWidget::update), Qt::QueuedConnection);

    QPainter painter(this);
    struct DrawingScope
    {
        bool &flag;
        bool saved;
        ~DrawingScope() { flag = saved; }
    } scope{m_drawing, m_drawing};
    m_drawing = true;
    DrawPicture(painter);
}

bool TBoardImage::DrawContent(QPaintDevice &device, const QTransform &transform) const
{
    QPainter painter(&device);
    painter.setTransform(transform);
    DrawPicture(painter);
    return true;
}

void TBoardImage::DrawPicture(QPainter &painter) const
{
    if (!Opaque())
        painter.fillRect(rect(), ColorToQColor(clBtnFace));
    const TGraphic *graphic = m_picture.Graphic();
    const QRect dest = DestRect();
    if (graphic && !dest.isEmpty())
        graphic->Draw(painter, dest);
}

void TBoardImage::PictureChanged()
{
    const int pictureWidth = m_picture.Width();
    const int pictureHeight = m_picture.Height();
    if (pictureWidth > 0 && pictureHeight > 0) {
        m_aspectRatio = double(pictureHeight) / pictureWidth;
        if (m_autoSize)
            SetBounds(Left(), Top(), pictureWidth, pictureHeight);
    }
    if (TGraphic *graphic = m_picture.Graphic()) {
        // No metafiles or icons exist here, so every graphic takes the flag.
        // A changed flag notifies the picture, which runs this once more.
        graphic->SetTransparent(m_transparent);
        SetOpaque(!graphic->Transparent()
                  && (m_stretch || (graphic->Width() >= width() && graphic->Height() >= height())));
        if (DoPaletteChange() && m_drawing)
            Repaint();
    } else {
        SetOpaque(false);
    }
    if (!m_drawing)
        Invalidate();
}

bool TBoardImage::DoPaletteChange()
{
    TGraphic *graphic = m_picture.Graphic();
    if (!Visible() || !graphic || !graphic->PaletteModified)
        return false;
    // A palette realisation would follow for a palette-based graphic; all of
    // ours are true colour, so there is only the mark to clear.
    graphic->PaletteModified = false;
    return false;
}

void TBoardImage::SetOpaque(bool opaque)
{
    setAttribute(Qt::WA_OpaquePaintEvent, opaque);
}
