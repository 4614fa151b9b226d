// SPDX-License-Identifier: MIT
#include "application.h"
#include "boardhighlight.h"
#include "boardimage.h"
#include "fakescreen.h"
#include "form.h"
#include "graphics.h"
#include "jpegencoder.h"
#include "jpegimage.h"
#include "mainmenu.h"
#include "messages.h"
#include "paintcounter.h"
#include "panel.h"
#include "popupform.h"
#include "radiopanel.h"
#include "ringblend.h"
#include "scriptedboxes.h"
#include "testmain.h"
#include "toolkittest.h"

#include <QEventLoop>
#include <QTimer>

namespace {
// All three channels are equal, so every blended pixel can be worked out by hand: yellow at a
// share of 0.75 gives 100 + 155 x 0.75 = 216.25, so 216, in red and green, and 100 - 75 = 25 in
// blue. The alpha byte is 0xFF because the comparisons are with qRgb values, which are opaque too.
constexpr QRgb Grey = 0xFF646464; // (100, 100, 100)

// A shown window with a grey photograph on a board image at the window's
// corner, and circles on it made by Add.
struct Board
{
    // Declared first because members are initialised in declaration order and both the image and
    // the menu are constructed with the form's address. Nothing here deletes those two.
    TForm form{nullptr};
    TBoardImage *image = new TBoardImage(&form);
    TMainMenu *menu = new TMainMenu(&form);

    Board()
    {
        image->SetParent(&form);
        // The form is 100 pixels wider than the photograph; with centring on, the image would not
        // stay at the corner.
        image->CenterOnForm = false;
        // The circles are never handed a menu by Add; they pick this one up from the image when
        // they prepare at their first paint.
        image->Menu = menu;
        // Large enough to lie under every circle placed on it: the farthest stands at left 280 and
        // ends at 345, and all of them end at row 75.
        QImage photo(400, 200, QImage::Format_RGB32);
        photo.fill(Grey);
        auto jpeg = std::make_unique<TJPEGImage>();
        // JPEG is lossy, so the grey has to survive the round trip for the expected colours to
        // hold. looksOverThePhotograph checks that before it compares any blended pixel.
        jpeg->LoadFromData(EncodeJpeg(photo, 95, false));
        image->Picture().SetGraphic(std::move(jpeg));
        form.SetBounds(0, 0, 500, 300);
    }
    // Places the circle in row 10 of the image, or of another parent when one is given. Circles
    // added without a left all lie on top of each other at 0, so tests that read pixels of several
    // circles must space them out. Nothing is painted until Show, which leaves time to change the
    // circle first.
    TBoardHighlight *Add(const QString &name, const QString &title, THighlightType type, int left = 0,
                         TControl *parent = nullptr)
    {
        auto *circle = new TBoardHighlight(&form);
        circle->SetName(name);
        circle->SetParent(parent ? parent : image);
        circle->SetBounds(left, 10, 65, 65);
        circle->SetTitle(title);
        circle->SetHighlightType(type);
        return circle;
    }
    // Call this after the circles are added and set up, since their looks are fixed at the first
    // paint. A window that is never exposed would make every later pixel check meaningless, hence
    // the fatal stop.
    void Show()
    {
        form.show();
        if (!QTest::qWaitForWindowExposed(&form))
            qFatal("window not exposed");
    }
    // What the board image shows at a point of a circle.
    QRgb Pixel(const TBoardHighlight *circle, int x, int y)
    {
        // Grabbing renders the image and its child circles there and then, so a call also makes a
        // circle prepare the look it is about to show. The sum of the offsets is right only for
        // circles whose parent is the image, and it addresses grabbed pixels directly, which
        // assumes a screen scale of 1.
        return image->Widget()->grab().toImage().pixel(circle->Left() + x, circle->Top() + y);
    }
    // The order matters to the caller: the list runs from back to front, so the circle raised last
    // comes last.
    QStringList ChildNames() const
    {
        QStringList names;
        for (const TControl *child : image->Controls())
            names << child->Name();
        return names;
    }
};

// The message is handled before the call returns, so tests may check the circle's state at once
// without running the event loop.
void Enter(TBoardHighlight *circle)
{
    SendMessage(circle, CM_MOUSEENTER);
}

// The message does not say where the mouse went. What happens to the popup depends on the cursor
// position at this moment, so a test that cares must set its FakeCursor first.
void Leave(TBoardHighlight *circle)
{
    SendMessage(circle, CM_MOUSELEAVE);
}

} // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus _data. The tests build their own circle or Board, so no state passes from one to the next.
class TestBoardHighlight : public ToolkitTest
{
    Q_OBJECT
private slots:
    void defaults();
    void categoryConstants_data();
    void categoryConstants();
    void looksOverThePhotograph_data();
    void looksOverThePhotograph();
    void looksAreFixedAtTheFirstPaint();
    void lateLooksAreThoseOfTheFirstPaint_data();
    void lateLooksAreThoseOfTheFirstPaint();
    void designStatePreparesAtEveryPaint();
    void linkedCirclesLightTogether();
    void onlyABoardImageLinksCircles();
    void invisibleCircleNeverPaints();
    void unchangedHighlightTypeDoesNotRepaint();
    void title_data();
    void title();
    void radioPanelSharing_data();
    void radioPanelSharing();
    void radioPanelRefusalExplainedWhileDesigning();
    void radioPanelOfferedToLinkedCirclesWhileDesigning();
    void setPopupActiveReachesEachLinkedCircleOnce();
    void clickPinsTheGroupsPopup();
    void leavingIntoThePopupPinsIt();
    void leavingElsewhereClosesThePopup();
};

void TestBoardHighlight::defaults()
{
    // Without a parent it is never painted, which is why it is still unprepared and has no menu
    // below.
    TBoardHighlight circle(nullptr);
    QCOMPARE(circle.Width(), 65);
    QCOMPARE(circle.Height(), 65);
    QCOMPARE(circle.HighlightType(), THighlightType::htSettings);
    QCOMPARE(circle.RingColor(), clYellow); // filled by the constructor's change of type
    QVERIFY(circle.CreatePopup);
    QVERIFY(!circle.Lit() && !circle.PopupActive() && !circle.Pinned && !circle.Prepared());
    QCOMPARE(circle.Popup, nullptr);
    QCOMPARE(circle.Menu(), nullptr);
    QCOMPARE(circle.RadioPanel(), nullptr);
    QVERIFY(circle.Title().isEmpty() && circle.PopupCaption().isEmpty() && circle.MenuNameBase().isEmpty());
}

// In each category the strength rises from normal through lit to active, and active is always the
// full 1.0. Options stays fainter than the other two in its normal and lit looks.
void TestBoardHighlight::categoryConstants_data()
{
    QTest::addColumn<THighlightType>("type");
    QTest::addColumn<TColor>("colour");
    QTest::addColumn<float>("normal");
    QTest::addColumn<float>("active");
    QTest::addColumn<float>("lit");
    QTest::newRow("options") << THighlightType::htOptions << clBlue << 0.25f << 1.0f << 0.5f;
    QTest::newRow("settings") << THighlightType::htSettings << clYellow << 0.5f << 1.0f << 0.75f;
    QTest::newRow("calibration") << THighlightType::htCalibration << clRed << 0.5f << 1.0f << 0.75f;
}

void TestBoardHighlight::categoryConstants()
{
    QFETCH(THighlightType, type);
    QFETCH(TColor, colour);
    QFETCH(float, normal);
    QFETCH(float, active);
    QFETCH(float, lit);
    TBoardHighlight circle(nullptr);
    // Passing through two other categories shows that colour and strengths follow each change and
    // are not left over from the constructor's htSettings. In the options row the last call
    // changes nothing, so the values set by the call before it must still stand.
    circle.SetHighlightType(THighlightType::htCalibration);
    circle.SetHighlightType(THighlightType::htOptions);
    circle.SetHighlightType(type);
    QCOMPARE(circle.RingColor(), colour);
    QCOMPARE(circle.NormalStrength(), normal);
    QCOMPARE(circle.ActiveStrength(), active);
    QCOMPARE(circle.LitStrength(), lit);
}

// Neither state gives the normal look, either one alone the lit look, both together the active
// look. The ring's peak is at x = 4 and takes the full strength; the centre at x = 32 takes about
// 0.16 of it. So the normal settings centre has a share of 0.5 x 0.16 = 0.08: 100 + 155 x 0.08 =
// 112.4 in red and green, 100 - 8 = 92 in blue.
void TestBoardHighlight::looksOverThePhotograph_data()
{
    QTest::addColumn<THighlightType>("type");
    QTest::addColumn<bool>("lit");
    QTest::addColumn<bool>("popupActive");
    QTest::addColumn<int>("x");
    QTest::addColumn<QRgb>("expected");

    const auto settings = THighlightType::htSettings;
    QTest::newRow("normal centre") << settings << false << false << 32 << qRgb(112, 112, 92);
    QTest::newRow("active centre") << settings << true << true << 32 << qRgb(125, 125, 84);
    QTest::newRow("lit ring peak") << settings << true << false << 4 << qRgb(216, 216, 25);
    QTest::newRow("popup active alone is lit too") << settings << false << true << 4 << qRgb(216, 216, 25);
    // Only the active look has a white core: at full strength the peak is pure white rather than
    // yellow. One pixel further out red and green are still full, but blue has fallen to about
    // half.
    QTest::newRow("active ring peak") << settings << true << true << 4 << qRgb(255, 255, 255);
    QTest::newRow("active where h is 0.75") << settings << true << true << 3 << qRgb(255, 255, 128);
    // Blue at 0.25 takes red and green down to 75 and lifts blue to 100 + 155 x 0.25 = 138.75, so
    // 139.
    QTest::newRow("options ring peak") << THighlightType::htOptions << false << false << 4 << qRgb(75, 75, 139);
    QTest::newRow("options centre") << THighlightType::htOptions << false << false << 32 << qRgb(96, 96, 106);
    // Even in the middle row the leftmost column lies outside the ring, so the photograph shows
    // through unchanged in the strongest look.
    QTest::newRow("outside the ellipse") << settings << true << true << 0 << Grey;
}

void TestBoardHighlight::looksOverThePhotograph()
{
    QFETCH(THighlightType, type);
    QFETCH(bool, lit);
    QFETCH(bool, popupActive);
    QFETCH(int, x);
    QFETCH(QRgb, expected);

    Board board;
    TBoardHighlight *circle = board.Add(QStringLiteral("Circle"), QStringLiteral("&Circle"), type, 20);
    board.Show();
    // The circle's corner is outside its ellipse. This grab is also the first sure paint, made
    // before any state changes, so the lit and active rows test looks that are made later.
    QCOMPARE(board.Pixel(circle, 0, 0), Grey); // the photograph decodes to the grey it was made of
    if (lit)
        Enter(circle);
    if (popupActive)
        circle->SetPopupActive(true);
    QCOMPARE(board.Pixel(circle, x, 32), expected);
    QVERIFY(circle->Prepared());
    QCOMPARE(circle->Menu(), board.menu);
}

// Later changes reach the looks only through a new preparation, which the
// running program never makes: hovering costs one block copy.
void TestBoardHighlight::looksAreFixedAtTheFirstPaint()
{
    Board board;
    TBoardHighlight *circle = board.Add(QStringLiteral("Circle"), QString(), THighlightType::htSettings);
    board.Show();
    QCOMPARE(board.Pixel(circle, 32, 32), qRgb(112, 112, 92));
    // Had the look been made again, the centre would now be (96, 96, 106), the options value.
    circle->SetHighlightType(THighlightType::htOptions);
    QCOMPARE(board.Pixel(circle, 32, 32), qRgb(112, 112, 92));
}

// Only the normal look is made at the first paint; the others, made when
// first shown, are the pixels that they would have been then, whatever came
// under the circle or happened to its category meanwhile.
void TestBoardHighlight::lateLooksAreThoseOfTheFirstPaint_data()
{
    QTest::addColumn<bool>("popupActive");
    QTest::addColumn<bool>("whiteCore");
    QTest::addColumn<float>("strength");
    // Both strengths belong to htSettings, the category at the first paint. The test switches to
    // htOptions before the look is made, whose lit strength would be 0.5.
    QTest::newRow("lit") << false << false << 0.75f;
    QTest::newRow("active") << true << true << 1.0f;
}

void TestBoardHighlight::lateLooksAreThoseOfTheFirstPaint()
{
    QFETCH(bool, popupActive);
    QFETCH(bool, whiteCore);
    QFETCH(float, strength);
    Board board;
    TBoardHighlight *circle = board.Add(QStringLiteral("Circle"), QString(), THighlightType::htSettings);
    // With no popup coming up, Enter and SetPopupActive alone decide which look is shown.
    circle->CreatePopup = false;
    board.Show();
    QCOMPARE(board.Pixel(circle, 32, 32), qRgb(112, 112, 92));
    // Null images prove that neither look exists yet, so the changes below really do come before
    // they are made.
    QVERIFY(circle->LitLook().Image().isNull() && circle->ActiveLook().Image().isNull());

    // Both sources of a look are changed after the first paint: the category, which gives colour
    // and strength, and the photograph underneath. A look built from either new value would differ
    // from the expected yellow over grey.
    circle->SetHighlightType(THighlightType::htOptions);
    QImage other(400, 200, QImage::Format_RGB32);
    other.fill(Qt::magenta);
    auto jpeg = std::make_unique<TJPEGImage>();
    jpeg->LoadFromData(EncodeJpeg(other, 95, false));
    board.image->Picture().SetGraphic(std::move(jpeg));
    Enter(circle);
    circle->SetPopupActive(popupActive);
    // The pixel itself is not needed; the grab makes the circle draw, and thereby build, the look
    // for its present state.
    board.Pixel(circle, 32, 32); // shows it

    // The expected look is built separately: a plain grey bitmap of the circle's size with the
    // ring blended into it in place. Comparing whole images checks every pixel, not just the
    // centre and the peak.
    TBitmap expected;
    expected.SetSize(circle->Width(), circle->Height());
    for (int row = 0; row < expected.Height(); ++row)
        std::fill_n(expected.ScanLine(row), expected.Width(), Grey);
    BlendRing(expected, whiteCore, clYellow, strength);
    QCOMPARE(popupActive ? circle->ActiveLook().Image() : circle->LitLook().Image(), expected.Image());
}

void TestBoardHighlight::designStatePreparesAtEveryPaint()
{
    Board board;
    TBoardHighlight *circle = board.Add(QStringLiteral("Circle"), QString(), THighlightType::htSettings);
    // Set before the first paint, which would otherwise fix the look and take the menu as in the
    // running program.
    circle->SetDesigning(true);
    board.Show();
    QCOMPARE(board.Pixel(circle, 32, 32), qRgb(112, 112, 92));
    circle->SetHighlightType(THighlightType::htOptions);
    QCOMPARE(board.Pixel(circle, 32, 32), qRgb(96, 96, 106));
    QVERIFY(!circle->Prepared()); // nor does it take the menu there
    QCOMPARE(circle->Menu(), nullptr);
}

// Circles are linked when title and highlight type both match exactly. Each of the two outsiders
// differs in one point only, the case of the title or the type, so neither condition can be
// dropped unnoticed.
void TestBoardHighlight::linkedCirclesLightTogether()
{
    Board board;
    const auto options = THighlightType::htOptions;
    const QString title = QStringLiteral("&Digital Connector");
    TBoardHighlight *first = board.Add(QStringLiteral("DataHighlight0"), title, options, 0);
    TBoardHighlight *second = board.Add(QStringLiteral("DataHighlight1"), title, options, 70);
    TBoardHighlight *third = board.Add(QStringLiteral("DataHighlight"), title, options, 140);
    TBoardHighlight *otherCase = board.Add(QStringLiteral("Lower"), title.toLower(), options, 210);
    TBoardHighlight *otherType = board.Add(QStringLiteral("Settings"), title, THighlightType::htSettings, 280);
    // Without popups, whose closing would darken the group.
    for (TControl *child : board.image->Controls())
        static_cast<TBoardHighlight *>(child)->CreatePopup = false;
    board.Show();

    // Entering the middle circle shows that the light reaches linked circles both before and after
    // it in the image's list.
    Enter(second);
    QVERIFY(first->Lit() && second->Lit() && third->Lit());
    QVERIFY(!otherCase->Lit() && !otherType->Lit());
    // At x = 4 the share is the full lit strength: 100 - 50 = 50 in red and green, 100 + 155 x 0.5
    // = 177.5, so 178, in blue.
    QCOMPARE(board.Pixel(third, 4, 32), qRgb(50, 50, 178)); // its lit look, htOptions at 0.5

    // The group stays lit when the mouse leaves; only the popup's closing clears it.
    Leave(second);
    QVERIFY(first->Lit() && third->Lit());
    for (TBoardHighlight *circle : {first, second, third})
        circle->ClearLit();
    // ClearLit darkens only the circle it is called on, hence the loop. The ring's peak is then
    // back at the normal strength of 0.25.
    QCOMPARE(board.Pixel(third, 4, 32), qRgb(75, 75, 139));
}

// The two circles agree in title and type, so their parent, a plain panel, is the only thing that
// keeps them apart.
void TestBoardHighlight::onlyABoardImageLinksCircles()
{
    Board board;
    auto *panel = new TPanel(&board.form);
    panel->SetParent(&board.form);
    panel->SetBounds(0, 0, 300, 100);
    TBoardHighlight *one = board.Add(QStringLiteral("One"), QStringLiteral("&Same"), THighlightType::htSettings, 0, panel);
    TBoardHighlight *two = board.Add(QStringLiteral("Two"), QStringLiteral("&Same"), THighlightType::htSettings, 70, panel);
    board.Show();
    Enter(one);
    QVERIFY(one->Lit());
    QVERIFY(!two->Lit());
    // There is no board image to take a menu from, yet preparation still completes without one.
    QCOMPARE(one->Menu(), nullptr);
    QVERIFY(one->Prepared());
}

void TestBoardHighlight::invisibleCircleNeverPaints()
{
    Board board;
    TBoardHighlight *hidden = board.Add(QStringLiteral("Hidden"), QStringLiteral("&Hidden"), THighlightType::htSettings);
    hidden->SetVisible(false);
    TBoardHighlight *shown = board.Add(QStringLiteral("Shown"), QStringLiteral("&Shown"), THighlightType::htSettings, 100);
    board.Show();
    // The visible circle serves as the signal that painting has happened. Without this wait the
    // hidden one might be unprepared merely because nothing had been painted yet.
    QTRY_VERIFY(shown->Prepared());
    QVERIFY(!hidden->Prepared());
    QCOMPARE(hidden->Menu(), nullptr);
}

void TestBoardHighlight::unchangedHighlightTypeDoesNotRepaint()
{
    Board board;
    TBoardHighlight *circle = board.Add(QStringLiteral("Circle"), QString(), THighlightType::htCalibration);
    board.Show();
    PaintCounter counter;
    circle->installEventFilter(&counter);
    // Showing the window may leave paint events queued. They are delivered and then wiped from the
    // count, so that only repaints caused by the change of type are counted.
    QCoreApplication::processEvents();
    counter.paints = 0;
    circle->SetHighlightType(THighlightType::htCalibration);
    QCoreApplication::processEvents();
    QCOMPARE(counter.paints, 0);
    // A real change must be counted, which shows that the zero above was not due to a filter that
    // sees nothing.
    circle->SetHighlightType(THighlightType::htSettings);
    QTRY_VERIFY(counter.paints > 0);
}

// The caption drops every ampersand, doubled ones included, which leaves two spaces in "Save
// Load". The name base then keeps only ASCII letters, digits and underscores, and begins at the
// first letter or underscore: "12 V Supply" loses "12" and becomes "VSupply", and "1-2" has no
// valid start and becomes empty.
void TestBoardHighlight::title_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("nameBase");
    QTest::newRow("pull-up") << "&Pull-Up Configuration" << "Pull-Up Configuration" << "PullUpConfiguration";
    QTest::newRow("usb") << "&USB Connector" << "USB Connector" << "USBConnector";
    QTest::newRow("digital") << "&Digital Connector" << "Digital Connector" << "DigitalConnector";
    QTest::newRow("led") << "&LED Light" << "LED Light" << "LEDLight";
    QTest::newRow("doubled ampersands") << "Save && &Load" << "Save  Load" << "SaveLoad";
    QTest::newRow("already an identifier") << "_Jumper2" << "_Jumper2" << "_Jumper2";
    QTest::newRow("leading digits") << "12 V &Supply" << "12 V Supply" << "VSupply";
    QTest::newRow("digits after the start") << "&Port 3" << "Port 3" << "Port3";
    QTest::newRow("no letter") << "&1-2" << "1-2" << "";
    QTest::newRow("non-ASCII letters") << "Über&gang" << "Übergang" << "bergang";
    QTest::newRow("empty") << "" << "" << "";
}

void TestBoardHighlight::title()
{
    QFETCH(QString, title);
    QFETCH(QString, caption);
    QFETCH(QString, nameBase);
    TBoardHighlight circle(nullptr);
    // An earlier title shows that the derived strings are replaced; in the empty row nothing of
    // "Before" may remain.
    circle.SetTitle(QStringLiteral("&Before"));
    circle.SetTitle(title);
    QCOMPARE(circle.Title(), title);
    QCOMPARE(circle.PopupCaption(), caption);
    QCOMPARE(circle.MenuNameBase(), nameBase);
}

// Only a holder linked to the circle may share its panel. Each refused row breaks one condition:
// title, case of the title, or type.
void TestBoardHighlight::radioPanelSharing_data()
{
    QTest::addColumn<QString>("holderTitle");
    QTest::addColumn<THighlightType>("holderType");
    QTest::addColumn<bool>("accepted");
    const auto settings = THighlightType::htSettings;
    QTest::newRow("linked holder") << "&Jumper" << settings << true;
    QTest::newRow("other title") << "&Switch" << settings << false;
    QTest::newRow("title in other case") << "&jumper" << settings << false;
    QTest::newRow("other type") << "&Jumper" << THighlightType::htCalibration << false;
}

void TestBoardHighlight::radioPanelSharing()
{
    QFETCH(QString, holderTitle);
    QFETCH(THighlightType, holderType);
    QFETCH(bool, accepted);
    ScriptedBoxes boxes;
    Board board;
    auto *panel = new TRadioPanel(&board.form);
    // Starting from a panel of its own distinguishes a refusal that keeps the old panel from one
    // that clears it.
    auto *previous = new TRadioPanel(&board.form);
    TBoardHighlight *holder = board.Add(QStringLiteral("Holder"), holderTitle, holderType);
    TBoardHighlight *circle = board.Add(QStringLiteral("Circle"), QStringLiteral("&Jumper"), THighlightType::htSettings);
    holder->SetRadioPanel(panel);
    circle->SetRadioPanel(previous);
    circle->SetRadioPanel(panel);
    QCOMPARE(circle->RadioPanel(), accepted ? panel : previous);
    QVERIFY(boxes.asked.isEmpty()); // outside a layout editor refusals are silent
    circle->SetRadioPanel(nullptr); // clearing needs no checks
    QCOMPARE(circle->RadioPanel(), nullptr);
}

void TestBoardHighlight::radioPanelRefusalExplainedWhileDesigning()
{
    ScriptedBoxes boxes;
    boxes.answers << IDOK;
    Board board;
    auto *panel = new TRadioPanel(&board.form);
    panel->SetName(QStringLiteral("DataPanel"));
    TBoardHighlight *holder = board.Add(QStringLiteral("USBHighlight"), QStringLiteral("&USB"), THighlightType::htOptions);
    TBoardHighlight *circle = board.Add(QStringLiteral("LedHighlight"), QStringLiteral("&LED"), THighlightType::htOptions);
    holder->SetRadioPanel(panel);
    // The circle itself is not told; the design state of the image it stands on is enough to have
    // the refusal explained. It is set after the holder has its panel, so the only box comes from
    // the refused assignment.
    board.image->SetDesigning(true);
    circle->SetRadioPanel(panel);
    // The circle had no panel before, so keeping the old value means null here.
    QCOMPARE(circle->RadioPanel(), nullptr);
    QCOMPARE(boxes.asked.size(), 1);
    QCOMPARE(boxes.asked[0].text, QStringLiteral("DataPanel has already been assigned to USBHighlight."));
    // The mask leaves only the button set, so an icon or other flag in the same value does not
    // matter.
    QCOMPARE(boxes.asked[0].buttons & MB_TYPEMASK, MB_OK);
}

void TestBoardHighlight::radioPanelOfferedToLinkedCirclesWhileDesigning()
{
    ScriptedBoxes boxes;
    // Answers are used in the order of the questions: yes for DataHighlight2, no for
    // DataHighlight3. DataHighlight1 holds the panel already and Other is not linked, so neither
    // uses one up.
    boxes.answers << IDYES << IDNO;
    Board board;
    auto *panel = new TRadioPanel(&board.form);
    const QString title = QStringLiteral("&Digital Connector");
    TBoardHighlight *first = board.Add(QStringLiteral("DataHighlight0"), title, THighlightType::htOptions);
    TBoardHighlight *same = board.Add(QStringLiteral("DataHighlight1"), title, THighlightType::htOptions);
    TBoardHighlight *yes = board.Add(QStringLiteral("DataHighlight2"), title, THighlightType::htOptions);
    TBoardHighlight *no = board.Add(QStringLiteral("DataHighlight3"), title, THighlightType::htOptions);
    TBoardHighlight *other = board.Add(QStringLiteral("Other"), QStringLiteral("&Other"), THighlightType::htOptions);
    // Assigned before the design state is on, so no question is asked. As this holder is linked to
    // the first circle, the assignment below is accepted rather than refused.
    same->SetRadioPanel(panel);
    board.form.SetDesigning(true);
    first->SetRadioPanel(panel);

    QCOMPARE(first->RadioPanel(), panel);
    QCOMPARE(yes->RadioPanel(), panel);
    QCOMPARE(no->RadioPanel(), nullptr);
    QCOMPARE(other->RadioPanel(), nullptr);
    QCOMPARE(boxes.asked.size(), 2); // none for the circle that already has it
    QCOMPARE(boxes.asked[0].text, QStringLiteral("DataHighlight0's RadioPanel property changed. "
                                                 "Synchronize linked component DataHighlight2?"));
    QCOMPARE(boxes.asked[0].buttons & MB_TYPEMASK, MB_YESNO);
}

// Each circle comes to the front as it is handled, which reorders the very
// list the walk goes through.
void TestBoardHighlight::setPopupActiveReachesEachLinkedCircleOnce()
{
    Board board;
    const QString title = QStringLiteral("&Digital Connector");
    const auto options = THighlightType::htOptions;
    TBoardHighlight *a = board.Add(QStringLiteral("A"), title, options);
    board.Add(QStringLiteral("X"), QStringLiteral("&Other"), options);
    TBoardHighlight *b = board.Add(QStringLiteral("B"), title, options);
    TBoardHighlight *c = board.Add(QStringLiteral("C"), title, options);
    board.Add(QStringLiteral("Y"), QStringLiteral("&Other"), options);

    // The circle called comes forward first, then the other linked ones in list order. From A X B
    // C Y, raising B gives A X C Y B, then A gives X C Y B A, then C gives X Y B A C. A walk by
    // index through the changing list could skip or repeat circles.
    b->SetPopupActive(true);
    QCOMPARE(board.ChildNames(), QStringList({"X", "Y", "B", "A", "C"}));
    QVERIFY(a->PopupActive() && b->PopupActive() && c->PopupActive());
    // The first child is now X, which is not linked and must stay untouched.
    QVERIFY(!static_cast<TBoardHighlight *>(board.image->Controls()[0])->PopupActive());

    // C is already in front, so raising it changes nothing; B and then A follow, which gives X Y C
    // B A.
    c->SetPopupActive(false);
    QCOMPARE(board.ChildNames(), QStringList({"X", "Y", "C", "B", "A"}));
    QVERIFY(!a->PopupActive() && !b->PopupActive() && !c->PopupActive());
}

// A group shares one popup, held by one of its circles, and a click on any linked circle must find
// that holder. Here the clicked circle has none, so the pin has to land on the owner.
void TestBoardHighlight::clickPinsTheGroupsPopup()
{
    Board board;
    const QString title = QStringLiteral("&Digital Connector");
    TBoardHighlight *owner = board.Add(QStringLiteral("Owner"), title, THighlightType::htOptions);
    TBoardHighlight *member = board.Add(QStringLiteral("Member"), title, THighlightType::htOptions);
    TBoardHighlight *other = board.Add(QStringLiteral("Other"), QStringLiteral("&Other"), THighlightType::htOptions);
    owner->Popup = new TPopupForm(owner);
    other->Popup = new TPopupForm(other);
    QStringList clicks;
    // QVERIFY returns only from this lambda: a failure is recorded, but the rest of the test still
    // runs. The sender is the clicked circle, not the popup's owner.
    member->OnClick = [&](TComponent *sender) {
        clicks << sender->Name();
        QVERIFY(!owner->Pinned); // the handler runs before the pinning
    };

    member->Click();
    QCOMPARE(clicks, QStringList{"Member"});
    QVERIFY(owner->Pinned);
    QVERIFY(!member->Pinned); // it has no popup of its own
    QVERIFY(!other->Pinned);
}

void TestBoardHighlight::leavingIntoThePopupPinsIt()
{
    FakeCursor cursor;
    Board board;
    TBoardHighlight *circle = board.Add(QStringLiteral("Circle"), QStringLiteral("&Jumper"), THighlightType::htSettings);
    circle->Popup = new TPopupForm(circle);
    // From (300, 200) and 100 by 50 pixels in size, the popup covers x 300 to 399 and y 200 to
    // 249. The pointer position in this test and the next is chosen right at that edge.
    circle->Popup->SetBounds(300, 200, 100, 50);
    Enter(circle);
    cursor.pos = QPoint(399, 249); // the popup's last pixel
    Leave(circle);
    QVERIFY(circle->Pinned);
    // Pinned, the popup stays open, and the light goes out only when a popup closes.
    QVERIFY(circle->Lit());
}

void TestBoardHighlight::leavingElsewhereClosesThePopup()
{
    FakeCursor cursor;
    Board board;
    TBoardHighlight *circle = board.Add(QStringLiteral("Circle"), QStringLiteral("&Jumper"), THighlightType::htSettings);
    circle->Popup = new TPopupForm(circle);
    circle->Popup->SetBounds(300, 200, 100, 50);
    circle->Popup->Show();
    Enter(circle);
    // The row is still inside the popup, so the column alone, one past 399, makes the difference
    // from the pinning case.
    cursor.pos = QPoint(400, 249); // just past the popup's right edge
    Leave(circle);
    QVERIFY(!circle->Pinned);
    // Closing hides the popup but does not delete it: the circle's pointer is still used here.
    QVERIFY(!circle->Popup->isVisible());
}

// The test class with its Q_OBJECT is defined in a source file, so the moc output has to be
// included after it; without that include the program does not link.
TOOLKIT_TEST_MAIN(TestBoardHighlight)
#include "tst_boardhighlight.moc"
