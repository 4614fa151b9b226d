// SPDX-License-Identifier: MIT
#pragma once

#include "component.h"
#include "graphics.h"
#include "layout.h"

#include <QRect>

#include <vector>

class QPaintDevice;
class QTransform;
class QWidget;
class TMessageEvent;

// A visual component: a widget with the geometry and alignment rules of the
// programs. Left, Top, Width and Height are the outer size; for a top-level
// window that includes its frame. Children are placed in ClientWidget().
class TControl : public TComponent
{
public:
    TControl(TComponent *owner, QWidget *widget);
    ~TControl() override;

    QWidget *Widget() const { return m_widget; }
    // The widget that holds child controls (a form's client area).
    virtual QWidget *ClientWidget() const { return m_widget; }

    TControl *Parent() const { return m_parent; }
    void SetParent(TControl *parent);
    const std::vector<TControl *> &Controls() const { return m_controls; }

    virtual QRect BoundsRect() const;
    virtual void SetBounds(int left, int top, int width, int height);
    int Left() const { return BoundsRect().x(); }
    int Top() const { return BoundsRect().y(); }
    int Width() const { return BoundsRect().width(); }
    int Height() const { return BoundsRect().height(); }
    void SetLeft(int left) { SetBounds(left, Top(), Width(), Height()); }
    void SetTop(int top) { SetBounds(Left(), top, Width(), Height()); }
    void SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }
    void SetHeight(int height) { SetBounds(Left(), Top(), Width(), height); }
    int ClientWidth() const;
    int ClientHeight() const;

    // The control's own visibility flag, whether or not its parent is shown;
    // true for a new control, which shows as soon as it has a parent.
    bool Visible() const;
    void SetVisible(bool visible);

    TAlign Align() const { return m_align; }
    void SetAlign(TAlign align);
    // Anchored edges keep their distance from the parent's matching edges
    // whenever the parent's client area changes size (controls that are not
    // aligned only); the distances are those of the last explicit placement.
    TAnchors Anchors() const { return m_anchors; }
    void SetAnchors(TAnchors anchors);
    // Limits of the outer size, applied by every change of the bounds.
    const TSizeConstraints &Constraints() const { return m_constraints; }
    void SetConstraints(const TSizeConstraints &constraints);
    int BorderWidth() const { return m_borderWidth; }
    void SetBorderWidth(int width);

    // Places the children after a change of the client area or of a child:
    // anchored ones by their anchors, then the aligned ones inside the client
    // area less the border (see Layout::AlignBounds). On equal positions the
    // control whose change caused the realignment goes first.
    void AlignControls(const TControl *cause = nullptr);

    // Position in the keyboard focus order among the parent's children.
    int TabOrder() const { return m_tabOrder; }
    void SetTabOrder(int order) { m_tabOrder = order; }

    // The background colour; a control keeps its style's look until one is set.
    TColor Color() const { return m_color; }
    virtual void SetColor(TColor color);
    // A negative size is a pixel height, as stored window descriptions give
    // it; a positive one is in points. Children that set no font of their
    // own follow their parent's.
    void SetFont(const QString &name, int size, bool bold = false);
    void SetFontColor(TColor color);

    // Puts the control above its siblings: last in the parent's list of
    // controls, so it is painted last and found first under the mouse.
    void BringToFront();

    void Invalidate();
    // Paints at once instead of waiting for the event loop.
    void Repaint();

    TNotifyEvent OnClick;
    virtual void Click();

    // Handles a message sent with SendMessage; returns false when unhandled.
    virtual bool MessageReceived(TMessageEvent &message);

    // Draws what the control itself shows, without its children, on device,
    // mapping the client area's coordinates by transform; false for a
    // control whose look exists only as painted on screen. A windowless child
    // takes this as what lies under it, so that what it shows does not
    // depend on what reached the screen, nor on the screen's scale.
    virtual bool DrawContent(QPaintDevice &device, const QTransform &transform) const;

protected:
    void NameChanged() override;
    // Changes the limits without applying them, for a control that applies
    // them itself right after.
    void ReplaceConstraints(const TSizeConstraints &constraints) { m_constraints = constraints; }
    // Remembers the current bounds and parent client size as the base that
    // anchors measure from.
    void UpdateAnchorRules();
    // Paints the background of this widget role in Color.
    void ApplyColor(QWidget *target, int role);

private:
    QWidget *m_widget;
    TControl *m_parent = nullptr;
    bool m_visible = true;
    std::vector<TControl *> m_controls;
    TAlign m_align = TAlign::alNone;
    TAnchors m_anchors = akLeft | akTop;
    TSizeConstraints m_constraints;
    QRect m_anchorOrigin;
    QSize m_anchorParentSize;
    int m_borderWidth = 0;
    int m_tabOrder = -1;
    TColor m_color = clBtnFace;
};
