# Shared by the end-to-end scripts: a private Xvfb display, stopped on exit.
# Source it, then call start_xvfb; DISPLAY is exported and XVFB_PID is set.

start_xvfb() {
    local n
    for n in $(seq 140 240); do
        [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || break
    done
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    XVFB_PID=$!
    trap stop_xvfb EXIT
    local waited=0
    while [ ! -e "/tmp/.X11-unix/X$n" ]; do
        sleep 0.1
        waited=$((waited + 1))
        if [ $waited -gt 300 ] || ! kill -0 "$XVFB_PID" 2>/dev/null; then
            echo "Xvfb :$n did not start" >&2
            return 1
        fi
    done
    export DISPLAY=":$n"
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
