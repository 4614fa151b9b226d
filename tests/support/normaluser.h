// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QtGlobal>

#include <sys/stat.h>
#include <unistd.h>

// File permissions as a normal user meets them, also where the tests run as
// the superuser (who may write any file): for as long as it lives, the
// effective user is "nobody". Folders that user must work in are opened to
// all by Share().
class NormalUser
{
public:
    NormalUser() : m_switched(::geteuid() == 0)
    {
        if (m_switched && ::seteuid(kNobody) != 0)
            m_switched = false;
    }
    ~NormalUser()
    {
        // Later tests would run as the other user without a word.
        if (m_switched && ::seteuid(0) != 0)
            qFatal("could not switch back to root after a test as user nobody");
    }
    NormalUser(const NormalUser &) = delete;
    NormalUser &operator=(const NormalUser &) = delete;

    // Whether file permissions now hold for this process.
    bool Active() const { return ::geteuid() != 0; }
    static bool Share(const QString &folder) { return ::chmod(folder.toLocal8Bit().constData(), 0777) == 0; }

private:
    static constexpr uid_t kNobody = 65534;
    bool m_switched;
};
