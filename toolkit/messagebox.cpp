// SPDX-License-Identifier: MIT
#include "messagebox.h"

#include <QTimer>

#include <algorithm>
#include <utility>

namespace {
// Turns a Windows-style flag word into a QMessageBox and the pressed button back into an ID
// answer. MessageBoxLook decodes the word's fields into plain data. MessageBox hands the text and
// raw flags to g_answerer when one is set; otherwise it builds the box from that look, runs it and
// searches the look's answers for the one StandardButtonFor maps to the pressed button. g_answerer
// is shared by all callers and stays until replaced.
TMessageBoxAnswerer g_answerer;

struct ButtonSet
{
    std::vector<int> buttons;
    int escape;
};

ButtonSet ButtonsFor(int set)
{
    switch (set) {
    case MB_OKCANCEL:
        return {{IDOK, IDCANCEL}, IDCANCEL};
    case MB_ABORTRETRYIGNORE:
        return {{IDABORT, IDRETRY, IDIGNORE}, IDABORT};
    case MB_YESNOCANCEL:
        return {{IDYES, IDNO, IDCANCEL}, IDCANCEL};
    case MB_YESNO:
        return {{IDYES, IDNO}, IDNO};
    case MB_RETRYCANCEL:
        return {{IDRETRY, IDCANCEL}, IDCANCEL};
    default:
        return {{IDOK}, IDOK};
    }
}

QMessageBox::Icon IconFor(int icon)
{
    switch (icon) {
    case MB_ICONHAND:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONASTERISK:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

QMessageBox::StandardButton StandardButtonFor(int answer)
{
    switch (answer) {
    case IDOK:
        return QMessageBox::Ok;
    case IDCANCEL:
        return QMessageBox::Cancel;
    case IDABORT:
        return QMessageBox::Abort;
    case IDRETRY:
        return QMessageBox::Retry;
    case IDIGNORE:
        return QMessageBox::Ignore;
    case IDYES:
        return QMessageBox::Yes;
    // IDNO lands here, the one answer in the button sets that has no case above.
    default:
        return QMessageBox::No;
    }
}
} // namespace

TMessageBoxLook MessageBoxLook(int flags)
{
    ButtonSet set = ButtonsFor(flags & MB_TYPEMASK);
    // Shifted down to a zero-based index: MB_DEFBUTTON2, 0x100, gives 1, so MB_YESNO with it
    // defaults to IDNO.
    const size_t defaultIndex = size_t((flags & MB_DEFMASK) >> 8);
    TMessageBoxLook look;
    look.defaultAnswer = set.buttons[defaultIndex < set.buttons.size() ? defaultIndex : 0];
    // Moved only once the default has been read from it, since the move gives the list away.
    look.buttons = std::move(set.buttons);
    look.escapeAnswer = set.escape;
    look.icon = IconFor(flags & MB_ICONMASK);
    look.topmost = (flags & MB_TOPMOST) != 0;
    look.setForeground = (flags & MB_SETFOREGROUND) != 0;
    return look;
}

int MessageBox(const QString &text, const QString &caption, int flags)
{
    if (g_answerer)
        return g_answerer({text, caption, flags});
    const TMessageBoxLook look = MessageBoxLook(flags);
    QMessageBox box(look.icon, caption, text);
    for (int answer : look.buttons)
        box.addButton(StandardButtonFor(answer));
    // The default and escape buttons are looked up among those already added, so both calls must
    // follow the loop.
    box.setDefaultButton(StandardButtonFor(look.defaultAnswer));
    box.setEscapeButton(box.button(StandardButtonFor(look.escapeAnswer)));
    box.setWindowFlag(Qt::WindowStaysOnTopHint, look.topmost);
    if (look.setForeground) {
        // Runs once the box is up, inside its own loop.
        QTimer::singleShot(0, &box, [&box] {
            box.raise();
            box.activateWindow();
        });
    }
    box.exec();
    const auto pressed = box.standardButton(box.clickedButton());
    // Finds the answer whose standard button was pressed; no match, as when no button was clicked,
    // gives the escape answer.
    const auto it = std::find_if(look.buttons.begin(), look.buttons.end(),
                                 [pressed](int answer) { return StandardButtonFor(answer) == pressed; });
    return it == look.buttons.end() ? look.escapeAnswer : *it;
}

void SetMessageBoxAnswerer(TMessageBoxAnswerer answerer)
{
    g_answerer = std::move(answerer);
}
