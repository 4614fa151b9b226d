// SPDX-License-Identifier: MIT
#include "form.h"

#include "application.h"
#include "mainmenu.h"
#include "screen.h"

#include <QCloseEvent>
#include <QMenuBar>

#include <algorithm>

namespace {
// The client area tells its form when to realign the form's children.
class TFormClient : public QWidget
{
public:
    explicit TFormClient(TForm *form) : m_form(form) {}

protected:
    void resizeEvent(QResizeEvent *) override { m_form->AlignControls(); }

private:
    TForm *m_form;
};
} // namespace

TForm::TForm(TComponent *owner) : TWidgetControl<QMainWindow>(owner), m_client(new TFormClient(this))
{
    setCentralWidget(m_client);
    SetColor(clBtnFace);
    if (Application)
        Application->AddForm(this);
}

TForm::~TForm()
{
    if (Application)
        Application->RemoveForm(this);
}

QRect TForm::BoundsRect() const
{
    return frameGeometry();
}

void TForm::SetBounds(int left, int top, int width, int height)
{
    const QRect frame = frameGeometry();
    const QRect inner = geometry();
    move(left, top);
    resize(std::max(width - (frame.width() - inner.width()), 0),
           std::max(height - (frame.height() - inner.height()), 0));
}

void TForm::SetMenu(TMainMenu *menu)
{
    if (menu == m_menu)
        return;
    m_menu = menu;
    setMenuBar(menu ? menu->MenuBar() : nullptr);
}

TWindowState TForm::WindowState() const
{
    if (!isVisible())
        return m_state;
    if (isMaximized())
        return TWindowState::wsMaximized;
    return isMinimized() ? TWindowState::wsMinimized : TWindowState::wsNormal;
}

void TForm::SetWindowState(TWindowState state)
{
    m_state = state;
    if (isVisible())
        Show();
}

void TForm::Show()
{
    if (!testAttribute(Qt::WA_WState_Created)) {
        // The frame is known only once the window exists; until then the
        // outer size was taken for the inner one. Apply it again, exactly.
        const QRect outer = BoundsRect();
        winId();
        SetBounds(outer.x(), outer.y(), outer.width(), outer.height());
    }
    if (!isVisible() && Position == TPosition::poScreenCenter) {
        const QRect area = TScreen::WorkArea();
        move(area.x() + (area.width() - Width()) / 2, area.y() + (area.height() - Height()) / 2);
    }
    switch (m_state) {
    case TWindowState::wsMaximized:
        // Without a window manager nothing would honour the maximised state,
        // so the work area is taken explicitly as well.
        setGeometry(TScreen::WorkArea());
        showMaximized();
        break;
    case TWindowState::wsMinimized:
        showMinimized();
        break;
    default:
        showNormal();
    }
}

namespace {
// The focusable widgets of a control tree in tab order: each control's
// children sorted by TabOrder (stable, so unset ones keep creation order).
void CollectTabOrder(const TControl *parent, QList<QWidget *> &order)
{
    std::vector<TControl *> children = parent->Controls();
    std::stable_sort(children.begin(), children.end(),
                     [](const TControl *a, const TControl *b) { return a->TabOrder() < b->TabOrder(); });
    for (const TControl *child : children) {
        if (child->Widget()->focusPolicy() & Qt::TabFocus)
            order << child->Widget();
        CollectTabOrder(child, order);
    }
}
} // namespace

void TForm::DoCreate()
{
    QList<QWidget *> order;
    CollectTabOrder(this, order);
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    if (OnCreate)
        OnCreate(this);
}

void TForm::closeEvent(QCloseEvent *event)
{
    TCloseAction action = TCloseAction::caHide;
    if (OnClose)
        OnClose(this, action);
    if (action == TCloseAction::caNone) {
        event->ignore();
        return;
    }
    event->accept();
    if (Application && Application->MainForm() == this)
        Application->Terminate();
}
