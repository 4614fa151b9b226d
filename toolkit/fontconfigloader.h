// SPDX-License-Identifier: MIT
#pragma once

#include <future>

// Loads the system's font configuration on a worker thread. Qt loads it the
// first time a window measures text, on the main thread and in the middle of
// building the first window, where it takes as long as decoding a photograph.
// Started before Qt connects to the window system, the loading is done by
// then and Qt finds it ready; fontconfig keeps its configuration safe for
// use from several threads, and should Qt come first, both simply load it.
class TFontConfigLoader
{
public:
    TFontConfigLoader();

    // Returns once the configuration is loaded. Where Qt has no window
    // system to connect to (offscreen), it reaches the fonts before the
    // worker is done, and both would load the whole configuration: waiting
    // costs less than loading it twice.
    void Wait() const { m_loaded.wait(); }

private:
    // Waited for on destruction, so the worker never outlives its program.
    std::future<void> m_loaded;
};
