# Shared by the end-to-end scripts: a private Xvfb display, stopped on exit.
# Source it, then call start_xvfb [WIDTHxHEIGHTxDEPTH] (1024x768x24 unless given); DISPLAY is exported and XVFB_PID is set. The caller's EXIT trap
# calls stop_xvfb.

start_xvfb() {
    # Xvfb picks a free display number itself and writes it once it accepts connections, so that
    # scripts started side by side never share a display.
    local number_file screen_size=${1:-1024x768x24}
    number_file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "$screen_size" -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
    XVFB_PID=$!
    local waited=0 n=
    while [ -z "$n" ]; do
        sleep 0.1
        n=$(tr -dc '0-9' <"$number_file")
        waited=$((waited + 1))
        if [ -z "$n" ] && { [ $waited -gt 300 ] || ! kill -0 "$XVFB_PID" 2>/dev/null; }; then
            rm -f "$number_file"
            echo "Xvfb did not start" >&2
            return 1
        fi
    done
    rm -f "$number_file"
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
