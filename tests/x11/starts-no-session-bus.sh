#!/bin/sh
# The converter started on a desktop without a session bus (no bus address,
# nothing listening in its runtime folder) starts no bus of its own: a
# `dbus-launch` found first on the PATH notes any call. Run under an X server
# (xvfb-run) with the real application: $1.
set -u
app="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
cat > "$work/bin/dbus-launch" <<SCRIPT
#!/bin/sh
echo "\$*" >> "$work/dbus-launch-called"
exit 1
SCRIPT
chmod +x "$work/bin/dbus-launch"

unset DBUS_SESSION_BUS_ADDRESS
PATH="$work/bin:$PATH" HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local" \
    XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb "$app" > "$work/log" 2>&1 &
pid=$!
# The start is reported once the window stands.
tries=0
until grep -q '"type":"\(launch\|activity\)"' "$work/log"; do
    if ! kill -0 "$pid" 2>/dev/null || [ "$tries" -ge 600 ]; then
        echo "the converter did not come up:"; cat "$work/log"; kill "$pid" 2>/dev/null; exit 1
    fi
    tries=$((tries + 1))
    sleep 0.1
done
kill -TERM "$pid"
wait "$pid"
if [ -e "$work/dbus-launch-called" ]; then
    echo "the converter asked dbus-launch for a session bus: $(cat "$work/dbus-launch-called")"
    exit 1
fi
echo "no session bus was launched"
