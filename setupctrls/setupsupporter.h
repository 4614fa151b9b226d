// SPDX-License-Identifier: MIT
#pragma once

#include "component.h"
#include "utilitywindow.h"

#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class TButton;
class TControl;
class TForm;
class TLabel;
class THelpForm;
class TMemo;
class TPCIForm;
class TTechForm;

// Asked for the line that lists installed card CardIndex; empty for none.
using TPCIEvent = std::function<QString(TComponent *Sender, int32_t CardIndex)>;
// Asked for the reading of a calibration channel; clears ItsAllBad when it read well.
using TCalibEvent = std::function<QString(TComponent *Sender, uint8_t Channel, bool &ItsAllBad)>;

// One calibration control set. Each field points at the host's variable that
// holds the control, which is looked up at every use, so the host may make
// its controls late or replace them; a null field or a null control is
// skipped.
struct TCalibControlRec
{
    TMemo **ChannelView = nullptr;   // line Channel of its lines is replaced at every pass
    TButton **CalibButton = nullptr; // "Start"/"Stop" button of the set
    TControl **HideOnPass = nullptr; // hidden at the start of every pass
};

// The main window's title: the card name and what the setup guide found.
QString HeaderCaption(const QString &cardName, bool series, bool cardsFound);

// The setup guide's non-visual helper. It carries the product's identity
// and, at the first idle moment of the message loop (AppIdle), builds on the
// main window what the guide shows besides the board: the title label
// across the top, the help window and the technical-support window, all
// owned by the main window, and, when the host asks for it, the list of the
// maker's cards installed in the computer. A 100 ms timer on a hidden window
// of its own then shows the help window once and, while a calibration runs,
// reads every channel at each tick into the registered control sets.
class TSetupSupporter : public TComponent
{
public:
    explicit TSetupSupporter(TComponent *owner);
    ~TSetupSupporter() override;

    QString CompanyName;
    QString CardNameA;
    QString CardNameB;
    bool UseCardNameB = false;
    // Support hours and telephone number, as a phrase that follows "You can call us".
    QString CallHow;
    bool MultiPort = false;
    uint8_t Channels = 8;
    bool ChangeButtons = true;
    bool bSeries = true;
    const TNotifyEvent &OnBeginCalib() const { return m_onBeginCalib; }
    // Assigning the event restarts the timer's period.
    void SetOnBeginCalib(TNotifyEvent handler);
    // Assigned, it switches on the listing of installed cards.
    TPCIEvent OnGetCardString;
    TCalibEvent OnGetCalibString;
    // Raised by a Stop button before the calibration ends.
    TNotifyEvent OnStopButtonClick;
    // The handler the calibration buttons get back when a calibration ends.
    TNotifyEvent OnStartButtonClick;

    // The application's idle handler, installed by the host window: removes
    // itself from the application (sender), so that it runs once, then
    // builds the header label and, at the next idle moment (or at once when
    // the installed cards are listed), the windows; the timer starts when
    // they are built. done is left as it came.
    void AppIdle(TComponent *sender, bool &done);
    // Hides the window that holds the Close button sender.
    void CloseButtonClick(TComponent *sender);
    // Shows the installed-cards window and brings it to the front.
    void DisplayPCIClick(TComponent *sender);
    // Stops the timer and, while the help window waits to be shown or a
    // calibration runs, starts it again: every call restarts the period.
    // Throws EOutOfResources when the timer cannot be started.
    void UpdateTimer();

    bool HelpPending() const { return m_helpPending; }
    bool Calibrating() const { return m_calibrating; }
    // An equal value changes nothing; another one updates the timer.
    void SetCalibrating(bool calibrating);
    HWND TimerWindow() const { return m_timerWindow; }
    // Empty until the dialogs are built.
    TLabel *HeaderLabel() const;
    THelpForm *HelpForm() const;
    TTechForm *TechForm() const;
    // Empty unless the installed cards are listed.
    TPCIForm *PCIForm() const;

    // Registers a control set; sets are used in the order registered.
    void AddCalibControls(const TCalibControlRec &controls);
    const std::vector<TCalibControlRec> &CalibControls() const { return m_calibControls; }
    // Starts a calibration from the user interface: every set's CalibButton
    // becomes "Stop" with StopButtonClick as its click handler, then the
    // calibration runs. A running calibration is left alone. The host's
    // OnStartButtonClick handler typically calls it.
    void StartCalibration();
    // The Stop buttons' click handler: raises OnStopButtonClick (sender
    // passed on), then RestoreButtons.
    void StopButtonClick(TComponent *sender);
    // Ends the calibration; with ChangeButtons every set's CalibButton first
    // reads "Start" again, with the handler that OnStartButtonClick holds now.
    void RestoreButtons();
    // Writes the channel's line into line Channel of every set's view; a
    // view short of lines gets empty ones up to it.
    void ShowChannelLine(uint8_t channel, const QString &reading);

    // The card name in force.
    QString ActiveCardName() const { return UseCardNameB ? CardNameB : CardNameA; }

private:
    // The title label; its caption too unless a listing decides it.
    void BuildHeader();
    // The help, technical-support and installed-cards windows, then the
    // timer that shows the help window.
    void BuildWindows();
    void AddDisplayPCIEntry(TForm *host, const QString &cardName);
    // Binds the driver library; false, with a line on standard error saying
    // why, when the card count cannot be asked for.
    bool BindCardCount();
    // Fills the installed-cards window; false when it found no card.
    bool ListInstalledCards();
    void WndProc(TMessage &message);
    void TimerTick();
    void CalibrationPass();

    TNotifyEvent m_onBeginCalib;
    bool m_helpPending = false;
    bool m_calibrating = false;
    // The windows wait for the next idle moment, with the application's idle
    // event set to build them.
    bool m_windowsPending = false;
    // The card name in force, taken once when the header is built.
    QString m_cardName;
    HWND m_timerWindow = nullptr;
    // The main window owns these and may free them first.
    QPointer<TLabel> m_headerLabel;
    QPointer<TPCIForm> m_pciForm;
    QPointer<THelpForm> m_helpForm;
    QPointer<TTechForm> m_techForm;
    std::vector<TCalibControlRec> m_calibControls;
};
