#!/usr/bin/env bash
# Shutting down ends every process of its Wine session, the test's own
# included. So the test runs in a desktop of its own (a copy of the build
# tree's prefix with a wineserver of its own, which scripts/own-desktop gives
# it), and this script judges it from outside. For a shutdown that must
# happen (message, button) the driver must report that it asked for it,
# must be ended before its own deadline, and the session must have no
# process left. For one that must not (refused, fired) the driver must say
# the session survived and end by itself.
#
# usage: shutdown_in_own_prefix.sh DRIVER_EXE WAY
# with WINELOADER and WINEPREFIX set.
set -uo pipefail
loader=$WINELOADER
driver=$1
way=$2

output=$(timeout 90 "$loader" "$driver" "$way" 2>&1 | grep -v '^ALSA')
status=${PIPESTATUS[0]}
echo "$output"
case $way in
  refused | fired)
    if [[ $status -ne 0 ]] || ! grep -q "the session survived" <<<"$output"; then
      echo "FAILED: the session did not survive ($way)"
      exit 1
    fi
    echo "the session survived, as it must ($way)"
    exit 0
    ;;
esac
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
