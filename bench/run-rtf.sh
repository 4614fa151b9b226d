#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The RTF reader's benchmark against the build in $1.
set -euo pipefail
QT_QPA_PLATFORM=offscreen "$1/bin/bench_rtf" 2>/dev/null
