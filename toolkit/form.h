// SPDX-License-Identifier: MIT
#pragma once

#include "widgetcontrol.h"
#include "windowframe.h"

#include <QElapsedTimer>
#include <QMargins>
#include <QWidget>

class QMenuBar;
class TMainMenu;

enum class TWindowState { wsNormal, wsMinimized, wsMaximized };
// Where a window goes when it is first shown: where its bounds say, centred
// on the screen's work area or on the main form, or wherever the window
// manager puts new windows.
enum class TPosition { poDesigned, poDefaultPosOnly, poScreenCenter, poMainFormCenter };
enum class TFormStyle { fsNormal, fsStayOnTop };
enum class TCloseAction { caNone, caHide, caFree, caMinimize };

using TCloseEvent = std::function<void(TComponent *sender, TCloseAction &action)>;

// A top-level window. Its bounds are the outer (frame) geometry; children go
// into the client area below the menu bar. A window manager tells the frame
// only some time after the window is shown, so the form remembers what the
// program asked for (outer bounds, or a client width or height) and applies
// it again once the frame is known. A form hidden and shown again comes back
// where and as it was. Every form but the application's main form belongs to
// the main form (stays above it, goes and comes back with it). Closing the
// application's main form ends the program.
class TForm : public TWidgetControl<QWidget>
{
public:
    explicit TForm(TComponent *owner);
    ~TForm() override;

    QWidget *ClientWidget() const override { return m_client; }
    QRect BoundsRect() const override;
    void SetBounds(int left, int top, int width, int height) override;
    void SetClientWidth(int width);
    void SetClientHeight(int height);
    // Moves every visible control by the same amount so that together they
    // start at the client origin, then makes the client area just hold them.
    void FitToControls();

    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString &caption) { setWindowTitle(caption); }

    TMainMenu *Menu() const { return m_menu; }
    void SetMenu(TMainMenu *menu);

    TWindowState WindowState() const;
    void SetWindowState(TWindowState state);
    TPosition Position = TPosition::poDesigned;
    TFormStyle FormStyle() const { return m_formStyle; }
    void SetFormStyle(TFormStyle style);
    TFormBorderStyle BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(TFormBorderStyle style);

    void Show();
    void Hide() { hide(); }
    // Asks the form to close; OnClose may turn that into hiding, freeing,
    // minimising, or refuse it.
    void Close() { close(); }
    bool Active() const { return isActiveWindow(); }
    // Asks the window manager now, without waiting, which frame it will
    // give the first window of this border style that the program shows
    // later, so that showing it needs no round trip then. For an idle
    // moment: the question costs a hidden window.
    static void AskForFrameAhead(TFormBorderStyle border);

    TNotifyEvent OnCreate;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TCloseEvent OnClose;

protected:
    // Finishes loading (the keyboard focus order follows TabOrder) and runs
    // OnCreate; the form's description calls it once its components exist.
    friend class TDescription;
    void DoCreate();
    bool event(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // Keeps keys from a hidden form (see closeEvent).
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The steps of Show: the native window (flags, transient parent), the
    // place of the first showing, showing in the state asked for.
    void MakeNativeWindow();
    void TakeFirstPlace();
    void ShowInState();
    // The window manager has framed or re-framed the window, or taken its
    // frame away.
    void FrameAnnounced();
    // Size limits set to an outer size that a guessed frame gave follow
    // the real frame.
    void FollowFrameOnLimits(const QMargins &frame);
    // The frame as far as known: the window's own once a window manager
    // has framed it, else that of an earlier window of the same style.
    QMargins FrameMargins() const;
    QMargins ActualFrame() const;
    // Before the first window of this border style is framed, asks the
    // window manager which frame it will give it.
    void AskForFrame();
    int MenuHeight() const;
    void LayoutClient();
    // Sizes and places the window from what the program asked for, with the
    // frame as it is known now.
    void ApplyRequestedGeometry();
    QPoint CentredPosition(QSize outer) const;
    void SyncRequestedGeometry();
    // What the program knows of window frames; none without an application.
    static TWindowFrames *Frames();
    // The window flags of a form: the main window is a plain window, any
    // other a dialog or, with a small caption, a tool window.
    static Qt::WindowFlags WindowFlagsFor(TFormBorderStyle border, TFormStyle style, bool secondary);
    // The main form that this one belongs to: none for the main form itself.
    TForm *OwningMainForm() const;
    Qt::WindowFlags WantedWindowFlags() const;
    void UpdateWindowFlags();
    // Makes the native window transient for the main form's.
    void BelongToMainForm();
    void Activated(bool active);

    QWidget *m_client;
    QMenuBar *m_menuBar = nullptr;
    TMainMenu *m_menu = nullptr;
    TWindowState m_state = TWindowState::wsNormal;
    TFormStyle m_formStyle = TFormStyle::fsNormal;
    TFormBorderStyle m_borderStyle = TFormBorderStyle::bsSizeable;

    QRect m_requested;
    QSize m_requestedClient;
    bool m_keepClientWidth = false;
    bool m_keepClientHeight = false;
    // A new or restored window is waiting to be framed; then what the
    // program asked for is applied once more, and a centred window is
    // centred again, so that its frame counts.
    bool m_awaitingFrame = false;
    bool m_centring = false;
    bool m_shownBefore = false;
    // While a window shown at the default position is placed by the window
    // manager, only its size is applied.
    bool m_systemPlaces = false;
    QElapsedTimer m_shownFor;
};
