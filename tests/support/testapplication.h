// SPDX-License-Identifier: MIT
#pragma once

#include "application.h"

// An application object of a test's own, made before the test's forms: it
// keeps what is known of window frames, which a form asks before it shows.
class TestApplication
{
public:
    TestApplication() : m_application(m_argc, m_argv) {}

private:
    char m_name[5] = "test";
    char *m_argv[2] = {m_name, nullptr};
    int m_argc = 1;
    TApplication m_application;
};
