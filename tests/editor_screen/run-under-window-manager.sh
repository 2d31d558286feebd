#!/usr/bin/env bash
# Runs the test program $1 on a 1024 x 600 Xvfb screen managed by jwm, whose
# default configuration keeps a panel along the bottom edge.
set -uo pipefail
if [ "${1:-}" != "--on-display" ]; then
    exec xvfb-run -a -s "-screen 0 1024x600x24" "$0" --on-display "$1"
fi
program=$2
jwm >/dev/null 2>&1 &
wm=$!
QT_QPA_PLATFORM=xcb "$program"
rc=$?
kill "$wm" 2>/dev/null
wait "$wm" 2>/dev/null
exit $rc
