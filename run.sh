#!/usr/bin/env bash
# Sets up (missing Debian packages), builds and starts the converter.
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
"$top/scripts/setup.sh"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != "offscreen" ]; then
    echo "No display found. Start the converter under a virtual display with:"
    echo "  xvfb-run -a -s \"-screen 0 1440x900x24\" ./run.sh"
    exit 1
fi
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    export XDG_RUNTIME_DIR=$(mktemp -d)
    chmod 700 "$XDG_RUNTIME_DIR"
fi
exec "$top/build/mediaconverter" "$@"
