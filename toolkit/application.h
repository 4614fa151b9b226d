// SPDX-License-Identifier: MIT
#pragma once

#include "component.h"
#include "fontconfigloader.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class TEventApplication;
class TForm;
class TQtArguments;
class TWindowFrames;

using TIdleEvent = std::function<void(TComponent *sender, bool &done)>;

// The program's application object: its main form, message loop, idle event
// and the standard error box. Forms created through it are owned by it.
class TApplication : public TComponent
{
public:
    // Creates the Qt application unless one exists already (as under tests),
    // on the platform that ChoosePlatform picks from the environment.
    TApplication(int &argc, char **argv);
    ~TApplication() override;

    void Initialize() {}

    template <class Form>
    Form *CreateForm()
    {
        auto *form = new Form(this);
        if (!m_mainForm)
            m_mainForm = form;
        return form;
    }

    TForm *MainForm() const { return m_mainForm; }
    // What the program knows of the frames round its windows.
    TWindowFrames *Frames() const { return m_frames.get(); }
    const std::vector<TForm *> &Forms() const { return m_forms; }

    // Shows the main form (unless ShowMainForm was cleared) and runs the
    // message loop until Terminate. Returns at once when already terminated.
    void Run();
    void Terminate();
    bool Terminated() const { return m_terminated; }

    // Handles the messages that are waiting, then returns.
    void ProcessMessages();
    // Handles messages, sleeping on the event loop between them, until the
    // tick count has passed the deadline (a signed 32-bit comparison, so that
    // it holds across the wrap of the count).
    void ProcessMessagesUntil(uint32_t deadline);

    // Called when the message queue has run empty; cleared by assigning {}.
    TIdleEvent OnIdle;
    bool ShowMainForm = true;
    QString Title;

    // The standard error box for an error that a handler let escape: its
    // text ending in a full stop, the Title as caption, an OK button.
    void ShowException(const std::exception &error);
    // Shows any error that a handler let escape in the standard error box;
    // one that is no std::exception gets a general text.
    void HandleException(std::exception_ptr error);

    // How many arguments the program was started with, not counting its name.
    int ParamCount() const { return m_paramCount; }

private:
    friend class TForm;
    void AddForm(TForm *form);
    void RemoveForm(TForm *form);
    void Idle();

    // First, so that it starts before the Qt application below.
    TFontConfigLoader m_fontConfig;
    // Before the Qt application, which refers to them to its end.
    std::unique_ptr<TQtArguments> m_qtArguments;
    std::unique_ptr<TEventApplication> m_ownQtApp;
    // Outlives the forms, which ask it to the end.
    std::unique_ptr<TWindowFrames> m_frames;
    QMetaObject::Connection m_idleConnection;
    int m_paramCount = 0;
    TForm *m_mainForm = nullptr;
    std::vector<TForm *> m_forms;
    bool m_terminated = false;
    bool m_idling = false;
};

// Hands an error that escaped a handler to the application's HandleException;
// with no application object yet (or any more) it becomes a warning.
void RouteException(std::exception_ptr error);

// Calls a handler on the program's behalf, as the toolkit does for every
// event, tick and command: whatever it throws is routed as above and goes no
// further, so the caller and the message loop go on. Returns false when the
// handler threw.
template <class Handler>
bool CallGuarded(Handler &&handler)
{
    try {
        std::forward<Handler>(handler)();
        return true;
    } catch (...) {
        RouteException(std::current_exception());
        return false;
    }
}

// The one application object of the running program.
extern TApplication *Application;
