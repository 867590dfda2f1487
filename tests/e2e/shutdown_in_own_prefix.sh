#!/usr/bin/env bash
# Shutting down ends every process of its Wine session, the test's own
# included. So the test runs in a desktop of its own (a copy of the build
# tree's prefix with a wineserver of its own, which scripts/own-desktop gives
# it), and this script judges it from outside: the driver must report that it
# asked for the shutdown, must be ended before its own deadline, and the
# session must have no process left.
#
# usage: shutdown_in_own_prefix.sh DRIVER_EXE [DRIVER_ARGS...]
# with WINELOADER and WINEPREFIX set.
set -uo pipefail
loader=$WINELOADER
driver=$1
shift

output=$(timeout 60 "$loader" "$driver" "$@" 2>&1 | grep -v '^ALSA')
echo "$output"
if ! grep -q "shutdown asked for" <<<"$output"; then
    echo "FAILED: the driver did not get as far as asking for the shutdown"
    exit 1
fi
if grep -q "still running" <<<"$output"; then
    echo "FAILED: the shutdown did not end the session"
    exit 1
fi
if ! timeout 20 wineserver -w; then
    echo "FAILED: processes of the session still run"
    exit 1
fi
echo "the shutdown ended every process of the session"
