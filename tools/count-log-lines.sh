#!/usr/bin/env bash
# Counts what the application writes on standard error during a minute of
# ordinary use (build/minute_of_use: add a file, open the edit window on the
# crop tool, drag the crop, Done, convert, quit), headless, in a throw-away
# home folder. Prints the count with Qt's default logging rules, then with the
# project's categories' debug lines switched off, each by message type and
# category. Usage: tools/count-log-lines.sh [build folder]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build}
driver=$build/minute_of_use
[ -x "$driver" ] || { echo "no $driver: build the target minute_of_use first" >&2; exit 2; }

home=$(mktemp -d)
trap '[ -n "${KEEP_LOG:-}" ] && cp "$home/err" "$KEEP_LOG"; rm -rf "$home"' EXIT
mkdir -p "$home/runtime" && chmod 700 "$home/runtime"
clip=$home/clip.mp4
ffmpeg -v error -f lavfi -i testsrc2=s=320x240:r=25:d=2 -f lavfi -i sine=frequency=440:sample_rate=44100:duration=2 \
    -c:v libx264 -preset ultrafast -pix_fmt yuv420p -c:a aac -shortest "$clip"

# One run: $1 the logging rules (may be empty). Standard error goes to $home/err.
run() {
    rm -rf "$home/config" "$home/data" "$home/Movies"
    env HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache" \
        XDG_RUNTIME_DIR="$home/runtime" QT_QPA_PLATFORM=offscreen LANGUAGE=en_US LC_ALL=C.UTF-8 \
        QT_LOGGING_RULES="$1" QT_MESSAGE_PATTERN="${2:-}" "$driver" "$clip" >"$home/out" 2>"$home/err" \
        || { echo "the driver failed:"; cat "$home/out"; exit 1; }
}

report() {
    local rules=$1 label=$2
    run "$rules"
    echo "$label: $(wc -l <"$home/err") lines on standard error"
    # The same run again, each line led by its type and category.
    run "$rules" '%{type} %{category}: %{message}'
    grep -oE '^(debug|info|warning|critical|fatal) [^:]+:' "$home/err" | sort | uniq -c | sort -rn | sed 's/^/    /'
    local other
    other=$(grep -cvE '^(debug|info|warning|critical|fatal) [^:]+:' "$home/err" || true)
    echo "    $other other lines (a message's further lines, or not Qt's)"
}

report "" "defaults"
report "brisvale.*.debug=false" "brisvale.*.debug=false"
