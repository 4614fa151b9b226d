// SPDX-License-Identifier: MIT
#pragma once

#include "graphics.h"
#include "widgetcontrol.h"

#include <QMainWindow>

class TMainMenu;

enum class TWindowState { wsNormal, wsMinimized, wsMaximized };
enum class TPosition { poDesigned, poDefault, poScreenCenter };
enum class TCloseAction { caNone, caHide };

using TCloseEvent = std::function<void(TComponent *sender, TCloseAction &action)>;

// A top-level window. Its bounds are the outer (frame) geometry; children go
// into the client area below the menu bar. Closing the application's main
// form ends the program.
class TForm : public TWidgetControl<QMainWindow>
{
public:
    explicit TForm(TComponent *owner);
    ~TForm() override;

    QWidget *ClientWidget() const override { return m_client; }
    QRect BoundsRect() const override;
    void SetBounds(int left, int top, int width, int height) override;

    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString &caption) { setWindowTitle(caption); }

    TMainMenu *Menu() const { return m_menu; }
    void SetMenu(TMainMenu *menu);

    TWindowState WindowState() const;
    void SetWindowState(TWindowState state);
    TPosition Position = TPosition::poDesigned;

    void Show();
    void Hide() { hide(); }
    // Asks the form to close; OnClose may turn that into hiding or refuse it.
    void Close() { close(); }

    TNotifyEvent OnCreate;
    TCloseEvent OnClose;

protected:
    // Finishes loading (the keyboard focus order follows TabOrder) and runs
    // OnCreate; a described form calls it once its components exist.
    void DoCreate();
    void closeEvent(QCloseEvent *event) override;

private:
    QWidget *m_client;
    TMainMenu *m_menu = nullptr;
    TWindowState m_state = TWindowState::wsNormal;
};
