// SPDX-License-Identifier: MIT
#include "setupsupporter.h"

#include "application.h"
#include "button.h"
#include "form.h"
#include "helpform.h"
#include "helppage.h"
#include "label.h"
#include "llqixwdm.h"
#include "mainmenu.h"
#include "memo.h"
#include "menuitem.h"
#include "messagebox.h"
#include "pciform.h"
#include "techform.h"

#include <QCoreApplication>

#include <stdexcept>

namespace {
constexpr uintptr_t kTimerId = 1;
constexpr int kTimerPeriodMs = 100;
// The failure boxes of a calibration stay above every window and take the foreground.
constexpr int kCalibBoxFlags = MB_ICONEXCLAMATION | MB_TOPMOST | MB_SETFOREGROUND;

TMemo *ViewOf(const TCalibControlRec &controls)
{
    return controls.ChannelView ? *controls.ChannelView : nullptr;
}

TButton *ButtonOf(const TCalibControlRec &controls)
{
    return controls.CalibButton ? *controls.CalibButton : nullptr;
}

TControl *HiddenOnPassOf(const TCalibControlRec &controls)
{
    return controls.HideOnPass ? *controls.HideOnPass : nullptr;
}
} // namespace

QString HeaderCaption(const QString &cardName, bool series, bool cardsFound)
{
    if (cardsFound)
        return cardName + (series ? QStringLiteral(" Series") : QString()) + QStringLiteral(" Settings Program");
    return QStringLiteral("No ") + cardName + (series ? QStringLiteral(" Series Card") : QString())
        + QStringLiteral(" Found");
}

TSetupSupporter::TSetupSupporter(TComponent *owner)
    : TComponent(owner), m_timerWindow(AllocateHWnd([this](TMessage &message) { WndProc(message); }))
{
}

TSetupSupporter::~TSetupSupporter()
{
    m_calibrating = false;
    try {
        UpdateTimer();
    } catch (const EOutOfResources &) {
        // Releasing the window below ends its timer in any case.
    }
    DeallocateHWnd(m_timerWindow);
    // The idle handler that would build the windows refers to this supporter.
    if (m_windowsPending && Application)
        Application->OnIdle = {};
}

TLabel *TSetupSupporter::HeaderLabel() const
{
    return m_headerLabel;
}

THelpForm *TSetupSupporter::HelpForm() const
{
    return m_helpForm;
}

TTechForm *TSetupSupporter::TechForm() const
{
    return m_techForm;
}

TPCIForm *TSetupSupporter::PCIForm() const
{
    return m_pciForm;
}

void TSetupSupporter::SetOnBeginCalib(TNotifyEvent handler)
{
    m_onBeginCalib = std::move(handler);
    UpdateTimer();
}

void TSetupSupporter::SetCalibrating(bool calibrating)
{
    if (calibrating == m_calibrating)
        return;
    m_calibrating = calibrating;
    UpdateTimer();
}

void TSetupSupporter::AppIdle(TComponent *sender, bool &)
{
    auto *application = dynamic_cast<TApplication *>(sender);
    if (!application)
        application = Application;
    if (application)
        application->OnIdle = {};
    BuildHeader();
    // The header line is what the user is waiting to see, in the window's
    // first paint; the hidden windows are not needed before the timer's
    // first tick, so they are built at the next idle moment. With a listing of the
    // installed cards the header's caption waits for the listing anyway.
    // BuildHeader has thrown unless there is an application.
    if (OnGetCardString) {
        BuildWindows();
        return;
    }
    m_windowsPending = true;
    application->OnIdle = [this](TComponent *next, bool &) {
        if (auto *owner = dynamic_cast<TApplication *>(next))
            owner->OnIdle = {};
        m_windowsPending = false;
        BuildWindows();
    };
}

void TSetupSupporter::BuildHeader()
{
    TForm *host = Application ? Application->MainForm() : nullptr;
    if (!host)
        throw std::runtime_error("The setup supporter has no main window to build its dialogs on");
    m_cardName = ActiveCardName();

    m_headerLabel = new TLabel(host);
    m_headerLabel->SetName(QStringLiteral("HeaderLabel"));
    m_headerLabel->SetParent(host);
    m_headerLabel->SetAlign(TAlign::alTop);
    m_headerLabel->SetAlignment(TAlignment::taCenter);
    m_headerLabel->SetFont(QStringLiteral("Tahoma"), 18, true);
    m_headerLabel->SetFontColor(clBlack);
    // Without a listing of the installed cards the guide takes it that the
    // card is there.
    if (!OnGetCardString)
        m_headerLabel->SetCaption(HeaderCaption(m_cardName, bSeries, true));
}

void TSetupSupporter::BuildWindows()
{
    TForm *host = Application ? Application->MainForm() : nullptr;
    if (!host)
        throw std::runtime_error("The setup supporter has no main window to build its dialogs on");

    // The circles' popups are sizeable tool windows. Asked now, the window
    // manager answers for their frame while the help window waits for its
    // own, and the first popup needs no round trip of its own.
    TForm::AskForFrameAhead(TFormBorderStyle::bsSizeToolWin);

    const bool listing = bool(OnGetCardString);
    // Bound before the help page is written, which tells when the driver is missing.
    const bool driverMissing = listing && !BindCardCount();
    m_helpForm = new THelpForm(host,
                               AssembleHelpPage({CompanyName, m_cardName, bSeries, MultiPort, listing, driverMissing}));

    m_techForm = new TTechForm(host, TechSupportText(CompanyName, CallHow));
    m_techForm->CloseButton->OnClick = [this](TComponent *sender) { CloseButtonClick(sender); };

    if (listing) {
        AddDisplayPCIEntry(host, m_cardName);
        m_pciForm = new TPCIForm(host, m_cardName);
        m_pciForm->CloseButton->OnClick = [this](TComponent *sender) { CloseButtonClick(sender); };
        // Only a listing of the installed cards can find none.
        const bool cardsFound = ListInstalledCards();
        m_headerLabel->SetCaption(HeaderCaption(m_cardName, bSeries, cardsFound));
    }

    m_helpPending = true;
    UpdateTimer();
}

void TSetupSupporter::AddDisplayPCIEntry(TForm *host, const QString &cardName)
{
    const TMainMenu *menu = host->Menu();
    if (!menu)
        return;
    const TMenuItem *bar = menu->Items();
    for (int i = 0; i < bar->Count(); ++i) {
        TMenuItem *file = bar->Items(i);
        // Exactly the File menu of the classic programs, accelerator included.
        if (file->Caption() != QLatin1String("&File"))
            continue;
        auto *entry = new TMenuItem(file);
        entry->SetName(QStringLiteral("DisplayPCI"));
        entry->SetCaption(QStringLiteral("Display ") + cardName + QStringLiteral(" Cards Installed"));
        entry->OnClick = [this](TComponent *sender) { DisplayPCIClick(sender); };
        file->Insert(0, entry);
        return;
    }
}

bool TSetupSupporter::BindCardCount()
{
    LLQIXWDM::BindDriverLibrary();
    if (LLQIXWDM::GetNumCards)
        return true;
    // The window then lists no card, as for a computer without one; this
    // line tells the technician that the installation is what is broken.
    qWarning("%s: %s; no card can be listed", qPrintable(QCoreApplication::applicationName()),
             qPrintable(LLQIXWDM::CardCountProblem));
    return false;
}

bool TSetupSupporter::ListInstalledCards()
{
    // Without the library, or with one that cannot count its cards, there is
    // no card to list.
    const int32_t count = LLQIXWDM::GetNumCards ? LLQIXWDM::GetNumCards() : 0;
    TMemo *memo = m_pciForm->PCIMemo;
    bool listed = false;
    if (count >= 1) {
        memo->Lines().Clear();
        for (int32_t card = 0; card < count; ++card) {
            const QString line = OnGetCardString(this, card);
            if (line.isEmpty())
                continue;
            memo->Lines().Add(line);
            listed = true;
        }
    }
    if (!listed)
        memo->setPlainText(QStringLiteral("No Card Found"));
    return listed;
}

void TSetupSupporter::CloseButtonClick(TComponent *sender)
{
    const auto *control = dynamic_cast<TControl *>(sender);
    if (auto *window = control ? dynamic_cast<TForm *>(control->Parent()) : nullptr)
        window->Hide();
}

void TSetupSupporter::DisplayPCIClick(TComponent *)
{
    if (m_pciForm)
        m_pciForm->Show();
}

void TSetupSupporter::UpdateTimer()
{
    KillTimer(m_timerWindow, kTimerId);
    if ((m_helpPending || m_calibrating) && !SetTimer(m_timerWindow, kTimerId, kTimerPeriodMs))
        throw EOutOfResources("Not enough timers available");
}

void TSetupSupporter::WndProc(TMessage &message)
{
    if (message.Msg != WM_TIMER) {
        message.Result = DefWindowProc(m_timerWindow, message.Msg, message.WParam, message.LParam);
        return;
    }
    // An error in a tick is shown, and the timer goes on as it was.
    CallGuarded([this] { TimerTick(); });
}

void TSetupSupporter::TimerTick()
{
    // The help window goes first; a calibration waits for the next tick.
    if (!m_helpPending) {
        CalibrationPass();
        return;
    }
    if (m_helpForm)
        m_helpForm->Show(); // which also brings it to the front
    m_helpPending = false;
    UpdateTimer();
}

void TSetupSupporter::CalibrationPass()
{
    // Copies, so that a handler may reassign the events while it runs.
    if (const TNotifyEvent beginCalib = m_onBeginCalib)
        beginCalib(this);
    const TCalibEvent getCalibString = OnGetCalibString;
    if (!getCalibString) {
        // The timer stops before the box runs a message loop of its own, so
        // that no further pass starts meanwhile.
        SetCalibrating(false);
        MessageBox(QStringLiteral("Error: calibration begun, but OnGetCalibString isn't assigned."),
                   QStringLiteral("OnGetCalibString Not Assigned"), MB_OK | kCalibBoxFlags);
        RestoreButtons();
        return;
    }
    // By index: a handler may register further sets.
    for (size_t i = 0; i < m_calibControls.size(); ++i)
        if (TControl *control = HiddenOnPassOf(m_calibControls[i]))
            control->SetVisible(false);
    // One flag for the whole pass: a channel that read well clears it for good.
    bool itsAllBad = true;
    for (int channel = 0; channel < Channels; ++channel)
        ShowChannelLine(uint8_t(channel), getCalibString(this, uint8_t(channel), itsAllBad));
    if (!itsAllBad)
        return;
    SetCalibrating(false);
    const int answer = MessageBox(QStringLiteral("Total A/D failure. The card may not be installed, or it may be "
                                                 "installed at a different base address."),
                                  QStringLiteral("Total A/D failure"),
                                  MB_RETRYCANCEL | MB_DEFBUTTON2 | kCalibBoxFlags);
    if (answer == IDRETRY)
        SetCalibrating(true);
    else
        RestoreButtons();
}

void TSetupSupporter::AddCalibControls(const TCalibControlRec &controls)
{
    m_calibControls.push_back(controls);
}

void TSetupSupporter::StartCalibration()
{
    if (m_calibrating)
        return;
    for (size_t i = 0; i < m_calibControls.size(); ++i)
        if (TButton *button = ButtonOf(m_calibControls[i])) {
            button->SetCaption(QStringLiteral("Stop"));
            button->OnClick = [this](TComponent *sender) { StopButtonClick(sender); };
        }
    SetCalibrating(true);
}

void TSetupSupporter::StopButtonClick(TComponent *sender)
{
    if (const TNotifyEvent stopButtonClick = OnStopButtonClick)
        stopButtonClick(sender);
    RestoreButtons();
}

void TSetupSupporter::RestoreButtons()
{
    if (ChangeButtons)
        for (size_t i = 0; i < m_calibControls.size(); ++i)
            if (TButton *button = ButtonOf(m_calibControls[i])) {
                button->OnClick = OnStartButtonClick;
                button->SetCaption(QStringLiteral("Start"));
            }
    SetCalibrating(false);
}

void TSetupSupporter::ShowChannelLine(uint8_t channel, const QString &reading)
{
    const QString line = QStringLiteral("Channel ") + QString::number(channel) + QLatin1Char('\t') + reading;
    for (size_t i = 0; i < m_calibControls.size(); ++i) {
        TMemo *view = ViewOf(m_calibControls[i]);
        if (!view)
            continue;
        TMemoLines &lines = view->Lines();
        // A view made with too few lines grows rather than failing at every tick.
        while (lines.Count() <= channel)
            lines.Add(QString());
        lines.Set(channel, line);
    }
}
