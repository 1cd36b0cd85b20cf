# Shared by the end-to-end scripts: a private Xvfb display, stopped on exit.
# Source it, then call start_xvfb; DISPLAY is exported and XVFB_PID is set. A script with its
# own EXIT trap calls stop_xvfb in it; start_xvfb only sets one when there is none.

# The server picks a free display itself and writes its number once it accepts clients, so
# scripts running side by side never share or race for a display.
start_xvfb() {
    local numberFile
    numberFile=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$numberFile" >/dev/null 2>&1 &
    XVFB_PID=$!
    [ -n "$(trap -p EXIT)" ] || trap stop_xvfb EXIT
    local waited=0
    while ! grep -q '^[0-9][0-9]*$' "$numberFile"; do
        sleep 0.1
        waited=$((waited + 1))
        if [ $waited -gt 300 ] || ! kill -0 "$XVFB_PID" 2>/dev/null; then
            echo "Xvfb did not start" >&2
            rm -f "$numberFile"
            return 1
        fi
    done
    export DISPLAY=":$(cat "$numberFile")"
    rm -f "$numberFile"
}

stop_xvfb() {
    [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
    XVFB_PID=
    return 0
}

# A PATH with no xmessage, so that the game's messages go to standard error instead of a box.
no_xmessage_path() {
    echo /nonexistent
}
