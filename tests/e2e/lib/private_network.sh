# private_network.sh: sourced first by a window script whose games must keep off the machine's network:
# the script runs again inside a network namespace of its own with loopback alone (SKIP where none can be made).
if [ -z "${KICKABOUT_PRIVATE_NETWORK:-}" ]; then
    for unshare_options in --net "--map-root-user --net"; do
        # shellcheck disable=SC2086
        if unshare $unshare_options true 2>/dev/null; then
            exec env KICKABOUT_PRIVATE_NETWORK=1 unshare $unshare_options bash "$0" "$@"
        fi
    done
    echo "SKIP: no network namespace can be made here (needs root or user namespaces)"
    exit 77
fi
ip link set lo up || { echo "FAIL: loopback does not come up in the namespace"; exit 1; }
