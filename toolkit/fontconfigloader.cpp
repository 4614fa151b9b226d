// SPDX-License-Identifier: MIT
#include "fontconfigloader.h"

#include <fontconfig/fontconfig.h>

// Without std::launch::async, FcInit could be deferred until Wait, on the caller's thread.
TFontConfigLoader::TFontConfigLoader() : m_loaded(std::async(std::launch::async, [] { FcInit(); })) {}
