// SPDX-License-Identifier: MIT
#include "button.h"

#include <QShortcut>

TButton::TButton(TComponent *owner) : TWidgetControl<QPushButton>(owner)
{
    setAutoDefault(false);
    QObject::connect(this, &QPushButton::clicked, [this] { Click(); });
}

void TButton::SetCancel(bool cancel)
{
    if (cancel == Cancel())
        return;
    if (cancel) {
        m_escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
        QObject::connect(m_escape, &QShortcut::activated, [this] { click(); });
    } else {
        delete m_escape;
        m_escape = nullptr;
    }
}
