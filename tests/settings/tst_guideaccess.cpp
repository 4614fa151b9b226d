// SPDX-License-Identifier: MIT
// The setup guide as a screen reader and a keyboard user meet it: the
// accessible tree through Qt's accessibility interfaces (as AT-SPI reads
// them), and the guide driven with keys only.
#include "accessibletree.h"
#include "application.h"
#include "boardhighlight.h"
#include "boardimage.h"
#include "button.h"
#include "fakeclock.h"
#include "fakescreen.h"
#include "focusmark.h"
#include "helpform.h"
#include "idle.h"
#include "mainmenu.h"
#include "memo.h"
#include "menuitem.h"
#include "popupform.h"
#include "radiobutton.h"
#include "radiopanel.h"
#include "richedit.h"
#include "scriptedboxes.h"
#include "setupsupporter.h"
#include "statusbar.h"
#include "statuspanel.h"
#include "startedguide.h"
#include "techform.h"
#include "template.h"
#include "testmain.h"
#include "threejumper.h"
#include "toolkittest.h"

#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>

#include <cmath>

namespace {
// Events that reached a screen reader, as (object, type).
QList<QPair<QObject *, QAccessible::Event>> g_events;

void RecordEvent(QAccessibleEvent *event)
{
    g_events.append({event->object(), event->type()});
}

// The started guide with its main window active, so that the keyboard goes there.
struct ActiveGuide : StartedGuide
{
    ActiveGuide()
    {
        form->activateWindow();
        if (!QTest::qWaitForWindowActive(form))
            qFatal("the main window did not become active");
    }

    // The popup that a circle's group shows, whichever circle owns it.
    TPopupForm *PopupOf(const TBoardHighlight *circle) const
    {
        for (TForm *window : app.Forms())
            if (auto *popup = dynamic_cast<TPopupForm *>(window); popup && popup->Caption() == circle->PopupCaption())
                return popup;
        return nullptr;
    }
};

QAccessibleInterface *Face(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

QAction *MenuAction(QWidget *menuBar, const QString &category, const QString &title)
{
    for (QAction *menu : menuBar->actions())
        if (menu->text() == category && menu->menu())
            for (QAction *entry : menu->menu()->actions())
                if (entry->text() == title)
                    return entry;
    return nullptr;
}

QImage Shot(QWidget *window)
{
    return window->grab().toImage();
}
} // namespace

Q_DECLARE_METATYPE(TBoardHighlight *TMainForm::*)

class TestGuideAccess : public ToolkitTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void windowsAreWindows();
    void photographIsNamedByTheBoard();
    void circlesArePinnableButtons_data();
    void circlesArePinnableButtons();
    void linkedCirclesActAsOne();
    void onlyWhatIsOnScreenIsInTheTree();
    void tabVisitsTheCirclesInMenuOrder();
    void focusMarkOnlyForTheKeyboard();
    void focusMarkStandsOutOnEveryCircle();
    void focusMarkAtOnceAfterF6();
    void keysOnlyOpenAndCloseAPopup();
    void f6ReturnsToTheMainWindow();
    void f10OpensTheMenuBar();
    void popupFocusesItsFirstControl_data();
    void popupFocusesItsFirstControl();
    void popupFocusLeavesNoMarkForTheMouse_data();
    void popupFocusLeavesNoMarkForTheMouse();
    void helpStartStaysTheDefault();
    void pullUpChoicesAreExclusiveRadioButtons_data();
    void pullUpChoicesAreExclusiveRadioButtons();
    void jumperIsANamedKeyboardControl();
    void explanationsReadWithoutTrailingBreak();
    void changesReachTheReader();
};

void TestGuideAccess::initTestCase()
{
    // As Qt's own accessibility tests: an update handler stands in for the
    // screen reader, which makes accessibility active.
    QAccessible::installUpdateHandler(RecordEvent);
    QAccessible::setActive(true);
}

void TestGuideAccess::init()
{
    g_events.clear();
}

void TestGuideAccess::windowsAreWindows()
{
    ActiveGuide guide;
    TMainForm *form = guide.form;
    QAccessibleInterface *main = Face(form);
    QCOMPARE(main->role(), QAccessible::Window);
    QCOMPARE(main->text(QAccessible::Name), QStringLiteral("Setup"));

    form->Howtousethisprogram1->Action()->trigger();
    form->TechnicalSupport1->Action()->trigger();
    form->PullHighlight->MenuEntryClick(form->PullHighlight);
    const QList<TForm *> others{form->SetSup->HelpForm(), form->SetSup->TechForm(), form->PullHighlight->Popup};
    for (TForm *window : others) {
        QVERIFY(window && window->isVisible());
        QAccessibleInterface *face = Face(window);
        QCOMPARE(face->role(), QAccessible::Dialog);
        QCOMPARE(face->text(QAccessible::Name), window->Caption());
        QVERIFY(!face->text(QAccessible::Name).isEmpty());
    }
    // And nothing in them, nor in the main window, is read as nothing.
    for (TForm *window : others + QList<TForm *>{form}) {
        const QStringList unnamed = UnnamedUnder(window);
        QVERIFY2(unnamed.isEmpty(), qPrintable(window->Caption() + QStringLiteral(": ") + unnamed.join(QStringLiteral(", "))));
    }
}

void TestGuideAccess::photographIsNamedByTheBoard()
{
    ActiveGuide guide;
    QAccessibleInterface *image = Face(guide.form->BoardImage1);
    QCOMPARE(image->role(), QAccessible::Graphic);
    QCOMPARE(image->text(QAccessible::Name), QStringLiteral("USB-RV2096 board"));
    // The circles are its children.
    QVERIFY(image->indexOfChild(Face(guide.form->LedHighlight)) >= 0);
}

void TestGuideAccess::circlesArePinnableButtons_data()
{
    QTest::addColumn<TBoardHighlight *TMainForm::*>("field");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("menu");
    QTest::newRow("settings") << &TMainForm::PullHighlight << "Pull-Up Configuration" << "Settings" << "&Settings";
    QTest::newRow("information") << &TMainForm::USBHighlight << "USB Connector" << "Information" << "&Options";
    QTest::newRow("linked") << &TMainForm::DataHighlight << "Digital Connector" << "Information" << "&Options";
}

void TestGuideAccess::circlesArePinnableButtons()
{
    QFETCH(TBoardHighlight * TMainForm::*, field);
    QFETCH(QString, name);
    QFETCH(QString, category);
    QFETCH(QString, menu);
    ActiveGuide guide;
    TBoardHighlight *circle = guide.form->*field;
    QAccessibleInterface *face = Face(circle);
    // A check box: the role under which a reader speaks checked / not checked.
    QCOMPARE(face->role(), QAccessible::CheckBox);
    QCOMPARE(face->text(QAccessible::Name), name);
    QVERIFY2(face->text(QAccessible::Description).startsWith(category), qPrintable(face->text(QAccessible::Description)));
    QVERIFY(face->text(QAccessible::Description).contains(QStringLiteral("keeps it open")));
    QCOMPARE(face->rect(), QRect(circle->mapToGlobal(QPoint(0, 0)), circle->size()));
    QVERIFY(face->state().checkable);
    QVERIFY(!face->state().checked);
    QVERIFY(face->actionInterface());
    QCOMPARE(face->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});

    face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    TPopupForm *popup = guide.PopupOf(circle);
    QVERIFY(popup && popup->isVisible());
    QVERIFY(face->state().checked);
    QVERIFY(MenuAction(guide.form->findChild<QMenuBar *>(), menu, circle->Title())->isChecked());

    popup->DoneButton()->click();
    QVERIFY(!popup->isVisible());
    QVERIFY(!face->state().checked);
    QVERIFY(guide.boxes.asked.isEmpty());
}

void TestGuideAccess::linkedCirclesActAsOne()
{
    ActiveGuide guide;
    TMainForm *form = guide.form;
    Face(form->DataHighlight1)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    for (TBoardHighlight *circle : {form->DataHighlight0, form->DataHighlight1, form->DataHighlight}) {
        QAccessibleInterface *face = Face(circle);
        QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Digital Connector"));
        QVERIFY(face->state().checked);
    }
    int popups = 0;
    for (TForm *window : guide.app.Forms())
        popups += dynamic_cast<TPopupForm *>(window) != nullptr;
    QCOMPARE(popups, 1);
    // One Tab stop for the group.
    QVERIFY(Face(form->DataHighlight0)->state().focusable);
    QVERIFY(!Face(form->DataHighlight1)->state().focusable);
    QVERIFY(!Face(form->DataHighlight)->state().focusable);
    // And one object: the board lists the first only, whichever came to the front.
    QAccessibleInterface *image = Face(form->BoardImage1);
    QVERIFY(image->indexOfChild(Face(form->DataHighlight0)) >= 0);
    QCOMPARE(image->indexOfChild(Face(form->DataHighlight1)), -1);
    QCOMPARE(image->indexOfChild(Face(form->DataHighlight)), -1);
    QStringList names;
    for (int i = 0; i < image->childCount(); ++i)
        names << image->child(i)->text(QAccessible::Name);
    QCOMPARE(names.count(QStringLiteral("Digital Connector")), 1);
    QCOMPARE(image->child(image->indexOfChild(Face(form->DataHighlight0))), Face(form->DataHighlight0));
}

void TestGuideAccess::onlyWhatIsOnScreenIsInTheTree()
{
    ActiveGuide guide;
    TMainForm *form = guide.form;
    // Every object under a window as "role name".
    const auto objectsUnder = [](QWidget *window) {
        QStringList objects;
        QList<QAccessibleInterface *> todo{Face(window)};
        while (!todo.isEmpty()) {
            QAccessibleInterface *face = todo.takeFirst();
            objects << QString::number(face->role(), 16) + QLatin1Char(' ') + face->text(QAccessible::Name);
            for (int i = 0; i < face->childCount(); ++i)
                todo << face->child(i);
        }
        return objects;
    };
    const QString radio = QString::number(QAccessible::RadioButton, 16) + QLatin1Char(' ');
    const QString emptyLabel = QString::number(QAccessible::StaticText, 16) + QLatin1Char(' ');
    // The radio panels wait hidden on the main window until a popup takes
    // them: their choices and the jumper are not on screen.
    QVERIFY(!form->PullJumper->isVisibleTo(form));
    const QStringList main = objectsUnder(form);
    QVERIFY2(main.filter(radio).isEmpty(), qPrintable(main.join(QStringLiteral(", "))));
    QVERIFY(!main.contains(QString::number(QAccessible::Button, 16) + QStringLiteral(" Pull-up jumper, Cap over +5V and the middle pin: Pulled Up")));

    // A popup lists its controls, but not its status bar's empty panel.
    form->PullHighlight->MenuEntryClick(form->PullHighlight);
    TPopupForm *popup = form->PullHighlight->Popup;
    const QStringList inPopup = objectsUnder(popup);
    QCOMPARE(inPopup.filter(radio).size(), 3);
    QVERIFY2(!inPopup.contains(emptyLabel), qPrintable(inPopup.join(QStringLiteral(", "))));
    // A panel's text shows up once there is one.
    popup->PopupStatus->Panels(0)->SetText(QStringLiteral("Ready"));
    QVERIFY(objectsUnder(popup).contains(emptyLabel + QStringLiteral("Ready")));
}

void TestGuideAccess::tabVisitsTheCirclesInMenuOrder()
{
    ActiveGuide guide;
    TMainForm *form = guide.form;
    // Settings first, then Options, each in stored order; linked circles once.
    const QList<QWidget *> order{form->PullHighlight, form->USBHighlight, form->DataHighlight0, form->LedHighlight};
    QList<QWidget *> forward;
    for (int i = 0; i < 2 * order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form, Qt::Key_Tab);
        forward << QApplication::focusWidget();
    }
    const qsizetype start = order.indexOf(forward.first());
    QVERIFY(start >= 0);
    for (qsizetype i = 0; i < forward.size(); ++i)
        QCOMPARE(forward[i], order[(start + i) % order.size()]);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), order[(start + forward.size() - 2) % order.size()]);
}

void TestGuideAccess::focusMarkOnlyForTheKeyboard()
{
    ActiveGuide guide;
    TMainForm *form = guide.form;
    // A mouse user: the last press was the mouse's, on the photograph (the
    // keys of earlier tests went to the same Qt application).
    QTest::mouseClick(form->BoardImage1, Qt::LeftButton, {}, QPoint(1, 1));
    form->PullHighlight->clearFocus();
    const QImage before = Shot(form);
    const int boardObjects = Face(form->BoardImage1)->childCount();
    // The window's own focus, when it is activated, leaves no mark.
    form->PullHighlight->setFocus(Qt::ActiveWindowFocusReason);
    QCOMPARE(Shot(form), before);
    QVERIFY(!form->PullHighlight->findChild<TFocusMark *>()->Shown());

    QTest::keyClick(form->PullHighlight, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form->USBHighlight);
    QVERIFY(form->USBHighlight->findChild<TFocusMark *>()->Shown());
    // The mark is a drawing, not an object a screen reader lists.
    QCOMPARE(Face(form->BoardImage1)->childCount(), boardObjects);
    const QImage marked = Shot(form);
    const int out = TFocusMark::Outset;
    const QRect circle = form->USBHighlight->geometry()
                             .translated(form->BoardImage1->mapTo(form, QPoint(0, 0)))
                             .adjusted(-out, -out, out, out);
    QVERIFY(marked.copy(circle) != before.copy(circle));
    // Only the circle's rectangle, with the band around it, changes.
    QImage outside = marked;
    QPainter(&outside).drawImage(circle.topLeft(), before.copy(circle));
    QCOMPARE(outside, before);

    // Without the focus the looks are exactly those of the mouse user.
    form->USBHighlight->clearFocus();
    QCOMPARE(Shot(form), before);
}

void TestGuideAccess::focusMarkStandsOutOnEveryCircle()
{
    ActiveGuide guide;
    TMainForm *form = guide.form;
    const auto luminance = [](QRgb rgb) {
        const auto channel = [](int value) {
            const double c = value / 255.0;
            return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
    };
    const auto contrast = [&](QRgb a, QRgb b) {
        const double la = luminance(a), lb = luminance(b);
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    };
    const QImage before = Shot(form);
    // Every Tab stop in turn, lit and unlit looks alike: the mark must stand
    // out from the photograph and the circle beside every one of its lines.
    QTest::keyClick(form, Qt::Key_Tab);
    QWidget *first = QApplication::focusWidget();
    do {
        QWidget *circle = QApplication::focusWidget();
        QVERIFY(circle->findChild<TFocusMark *>()->Shown());
        const QImage marked = Shot(form);
        const QRect place = circle->geometry().translated(circle->parentWidget()->mapTo(form, QPoint(0, 0)));
        const int out = TFocusMark::Outset;
        for (const QPoint &mid : {QPoint(place.center().x(), place.top()), QPoint(place.center().x(), place.bottom()),
                                  QPoint(place.left(), place.center().y()), QPoint(place.right(), place.center().y())}) {
            // Across the band, from outside the mark to inside the circle.
            const QPoint inward = QPoint(mid.x() == place.left() ? 1 : mid.x() == place.right() ? -1 : 0,
                                         mid.y() == place.top() ? 1 : mid.y() == place.bottom() ? -1 : 0);
            double best = 0;
            for (int step = -out; step <= 0; ++step) {
                const QPoint at = mid + step * inward;
                for (const QPoint &beside : {mid - (out + 1) * inward, mid + inward})
                    best = std::max(best, contrast(marked.pixel(at), before.pixel(beside)));
            }
            QVERIFY2(best >= 4.5, qPrintable(circle->objectName() + QStringLiteral(": contrast ") + QString::number(best)));
        }
        QTest::keyClick(circle, Qt::Key_Tab);
    } while (QApplication::focusWidget() != first);
}

void TestGuideAccess::focusMarkAtOnceAfterF6()
{
    ActiveGuide guide;
    TMainForm *form = guide.form;
    // A popup opened from the help window's Start, the circle never tabbed to.
    form->PullHighlight->MenuEntryClick(form->PullHighlight);
    TPopupForm *popup = form->PullHighlight->Popup;
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(popup));
    form->PullHighlight->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    QVERIFY(QTest::qWaitForWindowActive(form));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(form->PullHighlight));
    QVERIFY(form->PullHighlight->findChild<TFocusMark *>()->Shown());

    // A click back into the popup and on the main window: no mark.
    QTest::mouseClick(popup->StatusMemo()->viewport(), Qt::LeftButton);
    popup->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(popup));
    QVERIFY(!form->PullHighlight->findChild<TFocusMark *>()->Shown());
    QTest::mouseClick(form->BoardImage1, Qt::LeftButton, {}, QPoint(1, 1));
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(form->PullHighlight));
    QVERIFY(!form->PullHighlight->findChild<TFocusMark *>()->Shown());
}

void TestGuideAccess::keysOnlyOpenAndCloseAPopup()
{
    ActiveGuide guide;
    TMainForm *form = guide.form;
    while (QApplication::focusWidget() != form->USBHighlight)
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form, Qt::Key_Tab);

    QTest::keyClick(form->USBHighlight, Qt::Key_Return);
    TPopupForm *popup = form->USBHighlight->Popup;
    QVERIFY(popup && popup->isVisible());
    QVERIFY(form->USBHighlight->Pinned);
    QAction *entry = MenuAction(form->findChild<QMenuBar *>(), QStringLiteral("&Options"), QStringLiteral("&USB Connector"));
    QVERIFY(entry->isChecked());
    // A window transient for the main window counts as active while the main
    // window has the focus, so wait for the popup itself to take it.
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(popup));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!popup->isVisible());
    QVERIFY(!entry->isChecked());

    // Space does the same. The main window takes the focus back as the
    // window system passes it on, a moment after the popup went.
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form));
    QTRY_COMPARE(QApplication::focusWidget(), form->USBHighlight);
    QTest::keyClick(form->USBHighlight, Qt::Key_Space);
    QVERIFY(popup->isVisible());
    QVERIFY(entry->isChecked());
    // Esc closes it from the explanation too.
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(popup));
    popup->StatusMemo()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(popup->StatusMemo(), Qt::Key_Escape);
    QVERIFY(!popup->isVisible());
    QVERIFY(guide.boxes.asked.isEmpty());
}

void TestGuideAccess::f6ReturnsToTheMainWindow()
{
    ActiveGuide guide;
    TMainForm *form = guide.form;
    form->LedHighlight->MenuEntryClick(form->LedHighlight);
    TPopupForm *popup = form->LedHighlight->Popup;
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(popup));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    QVERIFY(QTest::qWaitForWindowActive(form));
    QVERIFY(popup->isVisible());
}

void TestGuideAccess::f10OpensTheMenuBar()
{
    ActiveGuide guide;
    TMainForm *form = guide.form;
    auto *bar = form->findChild<QMenuBar *>();
    QTest::keyClick(form, Qt::Key_F10);
    QVERIFY(bar->activeAction());
    QCOMPARE(bar->activeAction(), bar->actions().first());
    QTRY_VERIFY(bar->activeAction()->menu()->isVisible());
    QTest::keyClick(bar->activeAction()->menu(), Qt::Key_Escape);
    QTRY_VERIFY(!bar->actions().first()->menu()->isVisible());
}

void TestGuideAccess::popupFocusesItsFirstControl_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<TBoardHighlight *TMainForm::*>("circle");
    QTest::addColumn<QString>("focus");
    QTest::newRow("Enter on a circle, a choice set") << "enter" << &TMainForm::PullHighlight << "PullUpRadio";
    QTest::newRow("Enter on a circle, no choices") << "enter" << &TMainForm::USBHighlight << "StatusMemo";
    QTest::newRow("Start in the help window") << "start" << &TMainForm::PullHighlight << "PullUpRadio";
    QTest::newRow("Next") << "next" << &TMainForm::DataHighlight0 << "StatusMemo";
    QTest::newRow("Previous, back to a popup made before") << "previous" << &TMainForm::USBHighlight << "StatusMemo";
    // The only entry of its menu: Next closes the popup and shows it again.
    QTest::newRow("Next, the same popup again") << "next" << &TMainForm::PullHighlight << "PullUpRadio";
}

void TestGuideAccess::popupFocusesItsFirstControl()
{
    QFETCH(QString, how);
    QFETCH(TBoardHighlight * TMainForm::*, circle);
    QFETCH(QString, focus);
    ActiveGuide guide;
    TMainForm *form = guide.form;
    TBoardHighlight *target = form->*circle;
    if (how == QLatin1String("enter")) {
        target->setFocus(Qt::TabFocusReason);
        QTest::keyClick(target, Qt::Key_Return);
    } else if (how == QLatin1String("start")) {
        form->Howtousethisprogram1->Action()->trigger();
        THelpForm *help = form->SetSup->HelpForm();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(help));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    } else {
        // From the neighbour on the side the step comes from; the target's
        // popup made and closed first for Previous.
        const bool next = how == QLatin1String("next");
        TBoardHighlight *from = target == form->PullHighlight ? target
                                : next                        ? form->USBHighlight
                                                              : form->DataHighlight0;
        if (!next) {
            target->MenuEntryClick(target);
            guide.PopupOf(target)->DoneButton()->click();
        }
        from->MenuEntryClick(from);
        TPopupForm *popup = guide.PopupOf(from);
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(popup));
        TButton *step = next ? popup->NextButton() : popup->PreviousButton();
        step->setFocus(Qt::TabFocusReason);
        QTest::keyClick(step, Qt::Key_Space);
    }
    TPopupForm *popup = guide.PopupOf(target);
    QVERIFY(popup && popup->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(popup));
    QTRY_COMPARE(QApplication::focusWidget()->objectName(), focus);
    // Something a reader can name.
    QVERIFY(!Face(QApplication::focusWidget())->text(QAccessible::Name).isEmpty());
}

void TestGuideAccess::popupFocusLeavesNoMarkForTheMouse_data()
{
    QTest::addColumn<TBoardHighlight *TMainForm::*>("circle");
    QTest::newRow("the choice that is set") << &TMainForm::PullHighlight;
    QTest::newRow("the explanation") << &TMainForm::USBHighlight;
}

void TestGuideAccess::popupFocusLeavesNoMarkForTheMouse()
{
    QFETCH(TBoardHighlight * TMainForm::*, circle);
    ActiveGuide guide;
    TBoardHighlight *target = guide.form->*circle;
    // A mouse user: the last press was the mouse's (the keys of earlier
    // tests went to the same Qt application), then the circle is clicked.
    QTest::mouseClick(guide.form->BoardImage1, Qt::LeftButton, {}, QPoint(1, 1));
    target->MenuEntryClick(target);
    TPopupForm *popup = guide.PopupOf(target);
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(popup));
    QWidget *focus = QApplication::focusWidget();
    QVERIFY(focus && popup->isAncestorOf(focus));
    // The focus there shows nothing a mouse user did not see before.
    const QImage focused = Shot(popup);
    focus->clearFocus();
    QCOMPARE(Shot(popup), focused);
}

void TestGuideAccess::helpStartStaysTheDefault()
{
    ActiveGuide guide;
    TMainForm *form = guide.form;
    form->Howtousethisprogram1->Action()->trigger();
    THelpForm *help = form->SetSup->HelpForm();
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(help));
    QVERIFY(help->StartButton->Default());
    help->HelpRich->setFocus();
    QTest::keyClick(help->HelpRich, Qt::Key_Return);
    QVERIFY(!help->isVisible());
    QVERIFY(form->PullHighlight->Popup && form->PullHighlight->Popup->isVisible());

    // The page is read through the text interface as it stands.
    QAccessibleTextInterface *text = Face(help->HelpRich)->textInterface();
    QVERIFY(text);
    const QString page = text->text(0, text->characterCount());
    QVERIFY(page.contains(QStringLiteral("USB-RV2096")));
    QVERIFY(!page.endsWith(QLatin1Char('\n')));
}

void TestGuideAccess::pullUpChoicesAreExclusiveRadioButtons_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<TRadioButton *TMainForm::*>("choice");
    QTest::addColumn<int>("state");
    QTest::newRow("press action") << "press" << &TMainForm::PullDownRadio << int(TJumperState::jsRight);
    QTest::newRow("toggle action") << "toggle" << &TMainForm::PullNoRadio << int(TJumperState::jsOpen);
    QTest::newRow("Qt's toggle()") << "qt toggle" << &TMainForm::PullNoRadio << int(TJumperState::jsOpen);
    QTest::newRow("Qt's setChecked()") << "qt setChecked" << &TMainForm::PullDownRadio << int(TJumperState::jsRight);
    QTest::newRow("checked one, toggled") << "toggle" << &TMainForm::PullUpRadio << int(TJumperState::jsLeft);
}

void TestGuideAccess::pullUpChoicesAreExclusiveRadioButtons()
{
    QFETCH(QString, path);
    QFETCH(TRadioButton * TMainForm::*, choice);
    QFETCH(int, state);
    ActiveGuide guide;
    TMainForm *form = guide.form;
    form->PullHighlight->MenuEntryClick(form->PullHighlight);
    TRadioButton *button = form->*choice;
    QAccessibleInterface *face = Face(button);
    QCOMPARE(face->role(), QAccessible::RadioButton);
    QCOMPARE(face->text(QAccessible::Name), button->Caption());

    if (path == QLatin1String("press"))
        face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    else if (path == QLatin1String("toggle"))
        face->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    else if (path == QLatin1String("qt toggle"))
        button->toggle();
    else
        button->setChecked(true);

    for (TRadioButton *radio : {form->PullUpRadio, form->PullDownRadio, form->PullNoRadio}) {
        QCOMPARE(radio->Checked(), radio == button);
        QCOMPARE(Face(radio)->state().checked, radio == button);
    }
    QCOMPARE(int(form->PullJumper->JumperState()), state);
    QVERIFY(guide.boxes.asked.isEmpty());
}

void TestGuideAccess::jumperIsANamedKeyboardControl()
{
    ActiveGuide guide;
    TMainForm *form = guide.form;
    form->PullHighlight->MenuEntryClick(form->PullHighlight);
    TPopupForm *popup = form->PullHighlight->Popup;
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(popup));
    QAccessibleInterface *face = Face(form->PullJumper);
    // A spin button through the cap's three places, whose text is the
    // position in the program's words: what a reader speaks on arrival and
    // whenever the value changes.
    QCOMPARE(face->role(), QAccessible::SpinBox);
    QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Pull-up jumper"));
    QVERIFY(face->state().focusable);
    const auto said = [face] {
        QAccessibleTextInterface *text = face->textInterface();
        return text->text(0, text->characterCount());
    };
    QCOMPARE(said(), QStringLiteral("Cap over +5V and the middle pin: Pulled Up"));
    QCOMPARE(face->text(QAccessible::Value), said());
    QCOMPARE(face->valueInterface()->currentValue().toInt(), int(TJumperState::jsLeft));
    // Turned by a half turn: the drawing's left pins are on the right.
    QCOMPARE(face->text(QAccessible::Description), QStringLiteral("Cap over the right and middle pins"));

    // Reached with Tab from wherever the popup put the focus.
    for (int i = 0; i < 10 && QApplication::focusWidget() != form->PullJumper; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form->PullJumper);

    g_events.clear();
    QTest::keyClick(form->PullJumper, Qt::Key_Space);
    QCOMPARE(form->PullJumper->JumperState(), TJumperState::jsRight);
    QVERIFY(form->PullDownRadio->Checked() && !form->PullUpRadio->Checked());
    QCOMPARE(said(), QStringLiteral("Cap over GND and the middle pin: Pulled Down"));

    QTest::keyClick(form->PullJumper, Qt::Key_Return);
    QCOMPARE(form->PullJumper->JumperState(), TJumperState::jsOpen);
    QVERIFY(form->PullNoRadio->Checked());
    QCOMPARE(said(), QStringLiteral("No cap: Floating"));
    QCOMPARE(face->text(QAccessible::Description), QStringLiteral("No cap"));

    face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(form->PullJumper->JumperState(), TJumperState::jsLeft);
    QVERIFY(form->PullUpRadio->Checked());
    // A reader may set the value: the cap goes there and the choices follow.
    face->valueInterface()->setCurrentValue(int(TJumperState::jsRight));
    QCOMPARE(form->PullJumper->JumperState(), TJumperState::jsRight);
    QVERIFY(form->PullDownRadio->Checked());
    face->valueInterface()->setCurrentValue(7);
    QCOMPARE(form->PullJumper->JumperState(), TJumperState::jsRight);
    QVERIFY(guide.boxes.asked.isEmpty());
}

void TestGuideAccess::explanationsReadWithoutTrailingBreak()
{
    ActiveGuide guide;
    TMainForm *form = guide.form;
    form->USBHighlight->MenuEntryClick(form->USBHighlight);
    QAccessibleTextInterface *text = Face(form->USBHighlight->Popup->StatusMemo())->textInterface();
    QVERIFY(text);
    QCOMPARE(text->text(0, text->characterCount()),
             QStringLiteral("The USB connector on this board is a USB type B socket."));
}

void TestGuideAccess::changesReachTheReader()
{
    // Qt hands events on only where the platform has accessibility (X11,
    // Wayland); the offscreen platform has none.
    if (!QAccessible::isActive())
        QSKIP("the platform has no accessibility");
    ActiveGuide guide;
    TMainForm *form = guide.form;
    const auto reported = [](QObject *object, QAccessible::Event type) {
        return g_events.contains(qMakePair(object, type));
    };
    // The pinned state once the popup is on screen, and again once it is hidden.
    Face(form->DataHighlight)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_VERIFY(reported(form->DataHighlight0, QAccessible::StateChanged));
    QVERIFY(reported(form->DataHighlight, QAccessible::StateChanged));
    g_events.clear();
    guide.PopupOf(form->DataHighlight)->DoneButton()->click();
    QTRY_VERIFY(reported(form->DataHighlight1, QAccessible::StateChanged));

    form->PullHighlight->MenuEntryClick(form->PullHighlight);
    g_events.clear();
    form->PullJumper->Click();
    // The value, once the program has put the new position in words.
    QTRY_VERIFY(reported(form->PullJumper, QAccessible::ValueChanged));
    QCOMPARE(Face(form->PullJumper)->text(QAccessible::Value),
             QStringLiteral("Cap over GND and the middle pin: Pulled Down"));
    QVERIFY(reported(form->PullDownRadio, QAccessible::StateChanged));
    QVERIFY(reported(form->PullUpRadio, QAccessible::StateChanged));
}

TOOLKIT_TEST_MAIN(TestGuideAccess)
#include "tst_guideaccess.moc"
