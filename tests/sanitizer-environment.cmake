# SPDX-License-Identifier: MIT
# Read by CTest in the sanitizer build only (see tests/CMakeLists.txt): every
# test and every program a test starts gets the leak suppressions for system
# libraries, after any LeakSanitizer options of the caller's own.
set(ENV{LSAN_OPTIONS} "$ENV{LSAN_OPTIONS}:suppressions=${CMAKE_CURRENT_LIST_DIR}/leak-suppressions.txt")
