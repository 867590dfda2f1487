#!/usr/bin/env bash
# Runs a command while chronyd serves NTP on 127.0.0.1:123, and on [::1]:123
# where the machine has IPv6's loopback, a real server for the NTP client's
# tests to ask, and exits with the command's status.
#
# usage: with_chronyd.sh COMMAND [ARGS...]
#
# chronyd answers as a synchronised stratum 8 server from its own clock: it
# asks no server itself and never steers this machine's clock (-x). It runs
# as root, which port 123 needs anyway, from a configuration of its own in a
# folder that is gone once the command ends, fails or is stopped. There is
# one port 123 to a machine: the caller holds a lock that keeps other tests
# off it.
set -uo pipefail

if [[ $# -eq 0 ]]; then
  echo "usage: with_chronyd.sh COMMAND [ARGS...]" >&2
  exit 2
fi

folder=$(mktemp -d "${TMPDIR:-/tmp}/orvanta-chronyd.XXXXXX") || exit 1
chronyd_pid=""
command_pid=""
cleanup() {
  [[ -n $chronyd_pid ]] && kill "$chronyd_pid" 2>/dev/null && wait "$chronyd_pid" 2>/dev/null
  rm -rf "$folder"
}
trap cleanup EXIT
# Stopped from outside, the command is stopped too, before its server.
stop_command() {
  [[ -n $command_pid ]] && kill "$command_pid" 2>/dev/null && wait "$command_pid"
  exit 143
}
trap stop_command TERM INT

fail() {
  echo "with_chronyd.sh: $1" >&2
  [[ -e $folder/log ]] && cat "$folder/log" >&2
  exit 1
}

# One client request: version 4, mode 3, the rest zeros. It must leave in a
# single write, or it goes as several datagrams that no server takes.
request="\\043$(printf '\\0%.0s' {1..47})"

# The first byte of what 127.0.0.1:123 (or the address given) answers within
# half a second, as a number; nothing when nothing answers.
first_reply_byte() {
  local udp
  exec {udp}<>"/dev/udp/${1:-127.0.0.1}/123" 2>/dev/null || return
  # shellcheck disable=SC2059 # the request is a format of escapes
  printf "$request" >&"$udp"
  timeout 0.5 head -c 48 <&"$udp" 2>/dev/null | od -An -tu1 -N1
  exec {udp}<&-
}

# Leap indicator, the first byte's top two bits, other than 3: synchronised.
answers_synchronised() {
  local first
  first=$(first_reply_byte)
  [[ -n $first ]] && ((first >> 6 != 3))
}

# Whatever answers there already, the system's own chronyd say, would answer
# the tests in this one's stead.
[[ -z $(first_reply_byte) ]] || fail "something else already answers NTP on 127.0.0.1:123"

# "cmdport 0" and "bindcmdaddress /": no command sockets, which the system's
# own chronyd may hold.
cat >"$folder/chrony.conf" <<END
local stratum 8
allow 127.0.0.1
bindaddress 127.0.0.1
port 123
cmdport 0
bindcmdaddress /
pidfile $folder/chronyd.pid
driftfile $folder/drift
END

# IPv6's loopback only where the machine has it: a missing address is not
# chronyd's to bind.
if grep -qs '^00000000000000000000000000000001 ' /proc/net/if_inet6; then
  printf 'allow ::1\nbindaddress ::1\n' >>"$folder/chrony.conf"
fi

# -n keeps chronyd this script's child, and the parent-death signal ends it
# even when this script is killed outright, so it never outlives a test run
# to keep the port from the next.
setpriv --pdeathsig TERM chronyd -n -x -u root -f "$folder/chrony.conf" -l "$folder/log" &
chronyd_pid=$!

# chronyd answers synchronised from its first reply, within a tenth of a
# second of its start; ten seconds leave room for a busy machine.
deadline=$((SECONDS + 10))
until answers_synchronised; do
  kill -0 "$chronyd_pid" 2>/dev/null || fail "chronyd ended at once"
  ((SECONDS < deadline)) || fail "chronyd does not answer NTP on 127.0.0.1:123"
  sleep 0.1
done

# Tells the command's tests that a real server is there to ask, and whether
# it answers on IPv6 too.
export ORVANTA_CHRONYD=127.0.0.1
[[ -n $(first_reply_byte ::1) ]] && export ORVANTA_CHRONYD_IPV6=::1

# In the background, so that a signal is handled at once; <&0 keeps the
# standard input a background command would lose.
"$@" <&0 &
command_pid=$!
wait "$command_pid"
