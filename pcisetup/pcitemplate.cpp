// SPDX-License-Identifier: MIT
#include "pcitemplate.h"

#include "boardhighlight.h"
#include "boardimage.h"
#include "button.h"
#include "description.h"
#include "label.h"
#include "llqixwdm.h"
#include "mainmenu.h"
#include "memo.h"
#include "radiopanel.h"
#include "setupsupporter.h"

#include <QRandomGenerator>

namespace {
// Builds the PCI card's guide window and answers the supporter's requests for card names and
// channel readings. The constructor creates the photograph, its two highlights and their popup
// panels, then connects the supporter's events to the methods below. Pressing Start reaches
// StartCalibration through SetSupStartButtonClick, and each reading is made up from the channel
// number, provided the driver library reports at least one card.
constexpr int kChannels = 8;
// A calibrated input reads its nominal voltage; the last digit wanders.
constexpr double kVoltsPerChannel = 0.5;
// The largest deviation in either direction, so channel 3 reads between 1.498 V and 1.502 V.
constexpr double kNoiseVolts = 0.002;

// Gives the readings memo one placeholder line per channel, from channel 0 to channel 7, to show
// before a calibration has run.
QStringList IdleChannelLines()
{
    QStringList lines;
    for (int channel = 0; channel < kChannels; ++channel)
        lines << QStringLiteral("Channel %1\t-").arg(channel);
    return lines;
}
} // namespace

TPciMainForm::TPciMainForm(TComponent *owner) : TGuideForm(owner)
{
    TDescription description(this, QStringLiteral("MainForm"));
    DescribeWindow(description);

    BoardImage1 = description.Add<TBoardImage>(QStringLiteral("BoardImage1"), this, {182, 80, 520, 300});
    BoardImage1->Picture().LoadFromFile(QString::fromLatin1(Photograph));
    description.Refer(BoardImage1->Menu, QStringLiteral("MainMenu1"));
    // CalHighlight is created only after this line, so the link is made by name instead of by
    // pointer.
    description.Refer(BoardImage1->First, QStringLiteral("CalHighlight"));

    CalHighlight = description.Add<TBoardHighlight>(QStringLiteral("CalHighlight"), BoardImage1, {300, 24, 150, 70});
    CalHighlight->SetHighlightType(THighlightType::htCalibration);
    CalHighlight->SetTitle(QStringLiteral("&A/D Calibration"));
    // The panel does not exist yet either; the callback receives it and attaches it to the
    // highlight, which must already be set when the callback runs.
    description.Refer<TRadioPanel>(QStringLiteral("CalPanel"), [this](TRadioPanel *panel) { CalHighlight->SetRadioPanel(panel); });
    InputHighlight = description.Add<TBoardHighlight>(QStringLiteral("InputHighlight"), BoardImage1, {0, 40, 64, 200});
    InputHighlight->SetHighlightType(THighlightType::htOptions);
    InputHighlight->SetTitle(QStringLiteral("&Analog Inputs"));
    description.Refer<TRadioPanel>(QStringLiteral("InputPanel"), [this](TRadioPanel *panel) { InputHighlight->SetRadioPanel(panel); });

    // Stored right of the trimmers and left of the connector: the popups
    // open there, wherever the photograph has centred itself.
    CalPanel = description.Add<TRadioPanel>(QStringLiteral("CalPanel"), this, {716, 40, 242, 178}, 1);
    CalPanel->SetBevelOuter(TBevelCut::bvNone);
    CalPanel->SetLines({QStringLiteral(
        "Calibrate with the card installed. Ground every input and turn OFFSET until channel 0 reads "
        "0.000 V; then apply 3.500 V to channel 7 and turn GAIN until it reads 3.500 V.")});
    auto *hint = description.Add<TLabel>(QStringLiteral("CalHint"), CalPanel, {8, 4, 226, 17});
    hint->SetCaption(QStringLiteral("Press Start to read the inputs."));
    // The member is a plain TControl pointer, so the caption is set through the typed local before
    // it is stored.
    CalHint = hint;
    ChannelMemo = description.Add<TMemo>(QStringLiteral("ChannelMemo"), CalPanel, {8, 22, 226, 118}, 0);
    ChannelMemo->setAccessibleName(QStringLiteral("Channel readings"));
    // Tall enough for every channel's line, so the readings never scroll.
    ChannelMemo->SetReadOnly(true);
    ChannelMemo->SetWordWrap(false);
    ChannelMemo->Lines().Assign(IdleChannelLines());
    CalButton = description.Add<TButton>(QStringLiteral("CalButton"), CalPanel, {84, 147, 75, 25}, 1);
    CalButton->SetCaption(QStringLiteral("Start"));
    CalButton->OnClick = [this](TComponent *sender) { SetSupStartButtonClick(sender); };

    InputPanel = description.Add<TRadioPanel>(QStringLiteral("InputPanel"), this, {-74, 120, 242, 9}, 2);
    InputPanel->SetBevelOuter(TBevelCut::bvNone);
    InputPanel->SetLines({QStringLiteral(
        "The eight analog inputs and their grounds are on the 37-pin connector P1, at the card's bracket.")});

    DescribeSupporter(description);
    SetSup->CardNameA = QStringLiteral("PCI-AD8");
    SetSup->CardNameB = QStringLiteral("PCI-AD8");
    // The same constant sizes the placeholder list, which keeps the memo's lines in step with the
    // channels read.
    SetSup->Channels = kChannels;
    SetSup->ChangeButtons = true;
    SetSup->OnGetCardString = [this](TComponent *sender, int32_t cardIndex) {
        return SetSupGetCardString(sender, cardIndex);
    };
    SetSup->OnGetCalibString = [this](TComponent *sender, uint8_t channel, bool &itsAllBad) {
        return SetSupGetCalibString(sender, channel, itsAllBad);
    };
    SetSup->OnStartButtonClick = [this](TComponent *sender) { SetSupStartButtonClick(sender); };
    // Passes the addresses of the member pointers, not the controls themselves, so all three
    // members must be assigned before this call.
    SetSup->AddCalibControls({&ChannelMemo, &CalButton, &CalHint});
    description.Finish();
}

QString TPciMainForm::SetSupGetCardString(TComponent *, int32_t cardIndex)
{
    // The index counts from zero but the text counts from one: index 0 is listed as Card 1.
    return QStringLiteral("Card %1: KORVAN PCI-AD8, 8 analog inputs").arg(cardIndex + 1);
}

// Leaves itsAllBad untouched when no card is found, so the caller's value stands; a single
// successful reading clears it.
QString TPciMainForm::SetSupGetCalibString(TComponent *, uint8_t channel, bool &itsAllBad)
{
    // The entry point is a pointer that may be null; that counts as zero cards and avoids calling
    // through it.
    const int32_t cards = LLQIXWDM::GetNumCards ? LLQIXWDM::GetNumCards() : 0;
    if (cards <= 0)
        return QStringLiteral("no answer");
    itsAllBad = false;
    // There is no card behind the stand-in driver to read; a found card
    // answers as a calibrated one would.
    const double noise = (QRandomGenerator::global()->generateDouble() * 2 - 1) * kNoiseVolts;
    // Channel 7 gives 7 * 0.5 = 3.5 V plus noise, shown with three decimals, for example 3.499 V.
    // Channel 0 can come out slightly negative.
    return QStringLiteral("%1 V").arg(channel * kVoltsPerChannel + noise, 0, 'f', 3);
}

// Both the popup's own button and the supporter's start event are routed here, so either one
// starts the calibration the same way.
void TPciMainForm::SetSupStartButtonClick(TComponent *)
{
    SetSup->StartCalibration();
}
