// SPDX-License-Identifier: MIT
#include "messagebox.h"

#include <QMessageBox>

#include <utility>

namespace {
TMessageBoxAnswerer g_answerer;

struct ButtonSet
{
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton escape;
};

ButtonSet ButtonsFor(int set)
{
    switch (set) {
    case MB_OKCANCEL:
        return {QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel};
    case MB_YESNO:
        return {QMessageBox::Yes | QMessageBox::No, QMessageBox::No};
    case MB_RETRYCANCEL:
        return {QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::Cancel};
    default:
        return {QMessageBox::Ok, QMessageBox::Ok};
    }
}

int AnswerFor(int button)
{
    switch (button) {
    case QMessageBox::Ok:
        return IDOK;
    case QMessageBox::Retry:
        return IDRETRY;
    case QMessageBox::Yes:
        return IDYES;
    case QMessageBox::No:
        return IDNO;
    default:
        return IDCANCEL;
    }
}
} // namespace

int MessageBox(const QString &text, const QString &caption, int buttons)
{
    if (g_answerer)
        return g_answerer({text, caption, buttons});
    const ButtonSet set = ButtonsFor(buttons);
    QMessageBox box(QMessageBox::NoIcon, caption, text, set.buttons);
    box.setEscapeButton(set.escape);
    return AnswerFor(box.exec());
}

void SetMessageBoxAnswerer(TMessageBoxAnswerer answerer)
{
    g_answerer = std::move(answerer);
}
