# Shared by the end-to-end scripts: a private Xvfb display, stopped on exit.
# Source it, then call start_xvfb [WIDTHxHEIGHTxDEPTH] (1024x768x24 unless given); DISPLAY is exported
# and XVFB_PID is set. The caller's EXIT trap calls stop_xvfb.

start_xvfb() {
    # Each server takes a display number drawn from a wide range rather than the lowest free one: a
    # server that is shutting down removes its socket after it frees its number, which would cut off
    # a new server that had just taken the same number. It is ready once a client can connect. It
    # never resets: a server resets whenever its last client leaves, and refuses the connections
    # that come meanwhile, so the game's, right after the readiness check, failed now and then.
    local screen_size=${1:-1024x768x24} attempt n waited
    for attempt in $(seq 20); do
        n=$((100 + RANDOM % 30000))
        [ -e "/tmp/.X$n-lock" ] && continue
        Xvfb ":$n" -screen 0 "$screen_size" -nolisten tcp -noreset >/dev/null 2>&1 &
        XVFB_PID=$!
        for waited in $(seq 100); do
            if xdpyinfo -display ":$n" >/dev/null 2>&1 && kill -0 "$XVFB_PID" 2>/dev/null; then
                export DISPLAY=":$n"
                return 0
            fi
            kill -0 "$XVFB_PID" 2>/dev/null || break
            sleep 0.1
        done
        stop_xvfb
    done
    echo "Xvfb did not start" >&2
    return 1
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
