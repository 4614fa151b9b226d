// SPDX-License-Identifier: MIT
#include "setupsupporter.h"

#include "application.h"
#include "button.h"
#include "form.h"
#include "helpform.h"
#include "helppage.h"
#include "label.h"
#include "pciform.h"
#include "techform.h"

#include <stdexcept>

namespace {
constexpr uintptr_t kTimerId = 1;
constexpr int kTimerPeriodMs = 100;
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
    BuildDialogs();
}

void TSetupSupporter::BuildDialogs()
{
    TForm *host = Application ? Application->MainForm() : nullptr;
    if (!host)
        throw std::runtime_error("The setup supporter has no main window to build its dialogs on");
    const QString cardName = ActiveCardName();

    m_headerLabel = new TLabel(host);
    m_headerLabel->SetName(QStringLiteral("HeaderLabel"));
    m_headerLabel->SetParent(host);
    m_headerLabel->SetAlign(TAlign::alTop);
    m_headerLabel->SetAlignment(TAlignment::taCenter);
    m_headerLabel->SetFont(QStringLiteral("Tahoma"), 18, true);
    m_headerLabel->SetFontColor(clBlack);

    m_helpForm = new THelpForm(host, AssembleHelpPage({CompanyName, cardName, bSeries, MultiPort, bool(OnGetCardString)}));

    m_techForm = new TTechForm(host, TechSupportText(CompanyName, CallHow));
    m_techForm->CloseButton->OnClick = [this](TComponent *sender) { CloseButtonClick(sender); };

    // Only a listing of the installed cards can find none; without one the
    // guide takes it that the card is there.
    const bool cardsFound = true;
    m_headerLabel->SetCaption(HeaderCaption(cardName, bSeries, cardsFound));

    m_helpPending = true;
    UpdateTimer();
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
    if (!m_helpPending)
        return;
    if (m_helpForm)
        m_helpForm->Show(); // which also brings it to the front
    m_helpPending = false;
    UpdateTimer();
}
