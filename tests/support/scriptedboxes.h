// SPDX-License-Identifier: MIT
#pragma once

#include "messagebox.h"

#include <QList>

#include <functional>

// Answers message boxes from a script and records what they asked.
class ScriptedBoxes
{
public:
    ScriptedBoxes()
    {
        SetMessageBoxAnswerer([this](const TMessageBoxRequest &request) {
            asked.append(request);
            if (onAsk)
                onAsk(request);
            return answers.isEmpty() ? IDCANCEL : answers.takeFirst();
        });
    }
    ~ScriptedBoxes() { SetMessageBoxAnswerer({}); }

    QList<int> answers;
    QList<TMessageBoxRequest> asked;
    std::function<void(const TMessageBoxRequest &)> onAsk;
};
