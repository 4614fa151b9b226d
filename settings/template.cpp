// SPDX-License-Identifier: MIT
#include "template.h"

#include "boardhighlight.h"
#include "boardimage.h"
#include "description.h"
#include "label.h"
#include "mainmenu.h"
#include "radiobutton.h"
#include "radiopanel.h"
#include "setupsupporter.h"
#include "threejumper.h"

namespace {
// The highlight circles, children of the board image in stored order; their
// rectangles are in the photograph's pixels.
struct CircleEntry
{
    // Pointer to member, so the constructor's loop can store each new circle in its own field with
    // this->*field.
    TBoardHighlight *TMainForm::*field;
    const char *name;
    QRect bounds;
    THighlightType type;
    // Only a name, since the panels are created after the circles. The three Data circles name the
    // same DataPanel, which SetRadioPanel accepts because their title and type are equal.
    const char *radioPanel;
    // Title and type together are the group key: circles are linked when both match exactly.
    // Changing the text of one "&Digital Connector" entry would split it from the other two, and
    // SetRadioPanel would then refuse to share DataPanel with it.
    const char *title;
};

// The three Data circles stand in the order in which the group is to be met: accessibility lists
// the first one in stored order and leaves out the rest.
const CircleEntry kCircles[] = {
    {&TMainForm::PullHighlight, "PullHighlight", {152, 160, 449, 33}, THighlightType::htSettings, "PullPanel", "&Pull-Up Configuration"},
    {&TMainForm::USBHighlight, "USBHighlight", {0, 200, 109, 81}, THighlightType::htOptions, "USBPanel", "&USB Connector"},
    {&TMainForm::DataHighlight0, "DataHighlight0", {112, 0, 441, 57}, THighlightType::htOptions, "DataPanel", "&Digital Connector"},
    {&TMainForm::DataHighlight1, "DataHighlight1", {112, 56, 441, 57}, THighlightType::htOptions, "DataPanel", "&Digital Connector"},
    {&TMainForm::DataHighlight, "DataHighlight", {112, 491, 441, 57}, THighlightType::htOptions, "DataPanel", "&Digital Connector"},
    {&TMainForm::LedHighlight, "LedHighlight", {0, 109, 101, 26}, THighlightType::htOptions, "LEDPanel", "&LED Light"},
};

// The radio panels, hidden on the window after the board image. Their
// positions are in the stored layout, where the board image stands at 142, 2;
// they decide where each popup opens.
struct PanelEntry
{
    TRadioPanel *TMainForm::*field;
    const char *name;
    // Subtract 142, 2 to get a place relative to the photograph: PullPanel at 256, 248 lies at
    // 114, 246 on the board. A negative left such as -128 puts the popup to the left of the board.
    QRect bounds;
    int tabOrder;
    const char *line;
};

const PanelEntry kPanels[] = {
    {&TMainForm::PullPanel, "PullPanel", {256, 248, 193, 137}, 1,
     "Each port's digital bits can be pulled up or down, or left floating, when in input mode or tristated. "
     "For pull-ups (most common), install these jumpers in the +5V position. For pull-downs, install these "
     "jumpers in the GND position. For neither, remove these jumpers."},
    {&TMainForm::USBPanel, "USBPanel", {-128, 320, 242, 9}, 2, "The USB connector on this board is a USB type B socket."},
    {&TMainForm::DataPanel, "DataPanel", {744, 144, 242, 9}, 3, "The digital pins are on these 50-pin headers."},
    {&TMainForm::LEDPanel, "LEDPanel", {-72, 96, 193, 9}, 4, "The LED indicates power and activity."},
};

// The labels of the pull-up drawing, positions relative to PullPanel.
struct LabelEntry
{
    TLabel *TMainForm::*field;
    const char *name;
    QRect bounds;
    TAlignment alignment;
    const char *caption;
};

// All are centred on the jumper drawing, which spans 75 to 118 and so has its middle at 96.5. GND
// ends at 48 + 41 = 89 and +5V starts at 104, 7.5 to either side of it, and X# spans 72 to 121.
// Moving the jumper means moving these too.
const LabelEntry kPullLabels[] = {
    {&TMainForm::Label13, "Label13", {104, 45, 41, 17}, TAlignment::taLeftJustify, "+5V"},
    {&TMainForm::Label14, "Label14", {48, 45, 41, 17}, TAlignment::taRightJustify, "GND"},
    {&TMainForm::Label4, "Label4", {72, 5, 49, 17}, TAlignment::taCenter, "X#"},
};

// The pull-up radio buttons, in the order of the jumper states they stand for.
struct RadioEntry
{
    TRadioButton *TMainForm::*field;
    const char *name;
    QRect bounds;
    const char *caption;
};

// The order here is also the Tab order within PullPanel, counted from 0.
const RadioEntry kPullRadios[] = {
    {&TMainForm::PullUpRadio, "PullUpRadio", {56, 72, 121, 17}, "Pulled Up"},
    {&TMainForm::PullDownRadio, "PullDownRadio", {56, 88, 121, 17}, "Pulled Down"},
    {&TMainForm::PullNoRadio, "PullNoRadio", {56, 104, 121, 17}, "Floating"},
};
} // namespace

// Builds the window from the tables above. Order matters: parents are added before their children,
// the starting states are set before the radio handlers are attached, and references by name are
// settled only after the components they name have been added.
TMainForm::TMainForm(TComponent *owner) : TGuideForm(owner)
{
    TDescription description(this, QStringLiteral("MainForm"));
    DescribeWindow(description);

    BoardImage1 = description.Add<TBoardImage>(QStringLiteral("BoardImage1"), this, {142, 2, 600, 549});
    BoardImage1->Picture().LoadFromFile(QString::fromLatin1(Photograph));
    description.Refer(BoardImage1->Menu, QStringLiteral("MainMenu1"));
    // PullHighlight does not exist yet at this point, so it is referred to by name and not through
    // the still unset field.
    description.Refer(BoardImage1->First, QStringLiteral("PullHighlight"));

    for (const CircleEntry &entry : kCircles) {
        // The parent must be the board image, not the window: the bounds are relative to the
        // photograph, and LinkedCircles returns an empty group under any other parent.
        auto *circle = description.Add<TBoardHighlight>(QString::fromLatin1(entry.name), BoardImage1, entry.bounds);
        circle->SetHighlightType(entry.type);
        circle->SetTitle(QString::fromLatin1(entry.title));
        // Resolved once every circle exists, so the sharing rule sees the
        // loaded titles and types.
        description.Refer<TRadioPanel>(QString::fromLatin1(entry.radioPanel),
                                       [circle](TRadioPanel *panel) { circle->SetRadioPanel(panel); });
        this->*entry.field = circle;
    }

    for (const PanelEntry &entry : kPanels) {
        auto *panel = description.Add<TRadioPanel>(QString::fromLatin1(entry.name), this, entry.bounds, entry.tabOrder);
        panel->SetBevelOuter(TBevelCut::bvNone);
        panel->SetLines({QString::fromLatin1(entry.line)});
        // Stored before the children are added, because the code below already uses PullPanel as
        // their parent in this same pass.
        this->*entry.field = panel;
        // The other panels hold only their text; the jumper, labels and radio buttons belong to
        // PullPanel.
        if (entry.field != &TMainForm::PullPanel)
            continue;

        PullJumper = description.Add<TThreeJumper>(QStringLiteral("PullJumper"), PullPanel, {75, 23, 43, 18});
        PullJumper->SetJumperState(TJumperState::jsLeft); // before AllowOpen, as stored
        // Turned this way, jsLeft shows the cap on the right of the drawing, under the +5V label.
        PullJumper->SetOrientation(TOrientationType::otDown);
        PullJumper->OnClick = [this](TComponent *sender) { PullJumperClick(sender); };
        PullJumper->setAccessibleName(QStringLiteral("Pull-up jumper"));
        for (const LabelEntry &label : kPullLabels) {
            TLabel *control = description.Add<TLabel>(QString::fromLatin1(label.name), PullPanel, label.bounds);
            control->SetAlignment(label.alignment);
            // The fixed width is what the alignment works against: GND is set flush right in its
            // 41 pixels so that it ends near the jumper.
            control->SetAutoSize(false);
            control->SetCaption(QString::fromLatin1(label.caption));
            this->*label.field = control;
        }
        int tabOrder = 0;
        for (const RadioEntry &radio : kPullRadios) {
            TRadioButton *button =
                description.Add<TRadioButton>(QString::fromLatin1(radio.name), PullPanel, radio.bounds, tabOrder++);
            button->SetCaption(QString::fromLatin1(radio.caption));
            this->*radio.field = button;
        }
        // Checked is stored before the click handlers, which so do not run.
        PullUpRadio->SetChecked(true);
        // One handler serves all three, since it looks at which button is checked and not at the
        // sender.
        for (TRadioButton *button : {PullUpRadio, PullDownRadio, PullNoRadio})
            button->OnClick = [this](TComponent *sender) { PullRadioClick(sender); };
        // No handler has run yet, so the first description is set here: "Cap over +5V and the
        // middle pin: Pulled Up". It needs the jumper and all three radio fields to be filled.
        DescribePullJumper();
    }

    DescribeSupporter(description);
    // The board image's accessible name is built from the supporter's active card name, giving
    // "USB-RV2096 board".
    SetSup->CardNameA = QStringLiteral("USB-RV2096");
    SetSup->CardNameB = QStringLiteral("USB-RV2096");
    SetSup->MultiPort = true;
    SetSup->Channels = 4;
    SetSup->ChangeButtons = true;
    // Has to stay last: by now the circles and panels named in the Refer calls above have been
    // added.
    description.Finish();
}

// Only checks the matching radio button. The button's own click handler then sets the same jumper
// state again and refreshes the description, so a cap moved to jsRight ends with "Pulled Down"
// checked and described.
void TMainForm::PullJumperClick(TComponent *)
{
    switch (PullJumper->JumperState()) {
    case TJumperState::jsOpen:
        PullNoRadio->SetChecked(true);
        break;
    case TJumperState::jsLeft:
        PullUpRadio->SetChecked(true);
        break;
    case TJumperState::jsRight:
        PullDownRadio->SetChecked(true);
        break;
    }
}

// Uses the setter and not Click, which would step the cap onward from the chosen position. The
// last branch covers PullNoRadio and also the case where no button is checked.
void TMainForm::PullRadioClick(TComponent *)
{
    if (PullUpRadio->Checked())
        PullJumper->SetJumperState(TJumperState::jsLeft);
    else if (PullDownRadio->Checked())
        PullJumper->SetJumperState(TJumperState::jsRight);
    else
        PullJumper->SetJumperState(TJumperState::jsOpen);
    // Must follow the state change, because the text is made from the jumper's current state.
    DescribePullJumper();
}

// The text set here is what TAccessibleJumper::Position gives a screen reader. The captions are
// read from the radio buttons, so a changed caption is spoken without an edit here; with no cap
// the result is "No cap: Floating".
void TMainForm::DescribePullJumper()
{
    // The drawing lies turned, +5V on its right and GND on its left, as the
    // labels above it say.
    switch (PullJumper->JumperState()) {
    case TJumperState::jsOpen:
        PullJumper->setAccessibleDescription(QStringLiteral("No cap: ") + PullNoRadio->Caption());
        break;
    case TJumperState::jsLeft:
        PullJumper->setAccessibleDescription(QStringLiteral("Cap over +5V and the middle pin: ")
                                             + PullUpRadio->Caption());
        break;
    case TJumperState::jsRight:
        PullJumper->setAccessibleDescription(QStringLiteral("Cap over GND and the middle pin: ")
                                             + PullDownRadio->Caption());
        break;
    }
}
