#!/usr/bin/env bash
# Runs a command while chronyd serves NTP on 127.0.0.1:123, and on [::1]:123
# where the machine has IPv6's loopback, a real server for the NTP client's
# tests to ask, and exits with the command's status. Beside it, chronyd on
# clocks shifted by libfaketime answers on ports of their own (see SHIFTED).
#
# usage: with_chronyd.sh COMMAND [ARGS...]
#
# chronyd answers as a synchronised stratum 8 server from its own clock: it
# asks no server itself and never steers this machine's clock (-x). It runs
# as root, which port 123 needs anyway, from a configuration of its own in a
# folder that is gone once the command ends, fails or is stopped. There is
# one port 123 to a machine: the caller holds a lock that keeps other tests
# off it, and off the shifted servers' ports.
set -uo pipefail

if [[ $# -eq 0 ]]; then
  echo "usage: with_chronyd.sh COMMAND [ARGS...]" >&2
  exit 2
fi

# The shifted servers, port:shift in seconds: both signs, under a second
# and several seconds, and one far enough to be a large step.
SHIFTED=(11123:+0.25 11124:-0.25 11125:+7.5 11126:-7.5 11127:+3000)

folder=$(mktemp -d "${TMPDIR:-/tmp}/orvanta-chronyd.XXXXXX") || exit 1
chronyd_pids=()
command_pid=""
cleanup() {
  local pid
  for pid in "${chronyd_pids[@]}"; do
    kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  done
  rm -rf "$folder"
}
trap cleanup EXIT
# Stopped from outside, the command is stopped too, before its servers.
stop_command() {
  [[ -n $command_pid ]] && kill "$command_pid" 2>/dev/null && wait "$command_pid"
  exit 143
}
trap stop_command TERM INT

fail() {
  echo "with_chronyd.sh: $1" >&2
  cat "$folder"/*.log >&2 2>/dev/null
  exit 1
}

# One client request: version 4, mode 3, the rest zeros. It must leave in a
# single write, or it goes as several datagrams that no server takes.
request="\\043$(printf '\\0%.0s' {1..47})"

# The first byte of what the address (127.0.0.1 by default) answers on the
# port (123 by default) within half a second, as a number; nothing when
# nothing answers.
first_reply_byte() {
  local udp
  exec {udp}<>"/dev/udp/${1:-127.0.0.1}/${2:-123}" 2>/dev/null || return
  # shellcheck disable=SC2059 # the request is a format of escapes
  printf "$request" >&"$udp"
  timeout 0.5 head -c 48 <&"$udp" 2>/dev/null | od -An -tu1 -N1
  exec {udp}<&-
}

# Leap indicator, the first byte's top two bits, other than 3: synchronised.
answers_synchronised() {
  local first
  first=$(first_reply_byte "$@")
  [[ -n $first ]] && ((first >> 6 != 3))
}

# Whatever answers there already, the system's own chronyd say, would answer
# the tests in this one's stead.
[[ -z $(first_reply_byte) ]] || fail "something else already answers NTP on 127.0.0.1:123"

# Starts chronyd on the port, on a clock shifted by faketime where a shift
# is given, and waits until it answers synchronised. "cmdport 0" and
# "bindcmdaddress /": no command sockets, which the system's own chronyd may
# hold. -n keeps chronyd this script's child, and the parent-death signal
# ends it even when this script is killed outright, so it never outlives a
# test run to keep the port from the next.
start_chronyd() {
  local name=$1 port=$2 shift=${3:-} pid deadline
  cat >"$folder/$name.conf" <<END
local stratum 8
allow 127.0.0.1
bindaddress 127.0.0.1
port $port
cmdport 0
bindcmdaddress /
pidfile $folder/$name.pid
driftfile $folder/$name.drift
END
  # IPv6's loopback only where the machine has it: a missing address is
  # not chronyd's to bind.
  if [[ $port == 123 ]] && grep -qs '^00000000000000000000000000000001 ' /proc/net/if_inet6; then
    printf 'allow ::1\nbindaddress ::1\n' >>"$folder/$name.conf"
  fi
  # faketime's library, not its program, which would keep chronyd as a
  # child of its own, out of reach of the parent-death signal.
  local run=(chronyd -n -x -u root -f "$folder/$name.conf" -l "$folder/$name.log")
  [[ -n $shift ]] && run=(env LD_PRELOAD="$faketime_library:$folder/no_kernel_timestamps.so"
    FAKETIME="${shift}s" "${run[@]}")
  setpriv --pdeathsig TERM "${run[@]}" &
  pid=$!
  chronyd_pids+=("$pid")
  # chronyd answers synchronised from its first reply, within a tenth of a
  # second of its start; ten seconds leave room for a busy machine.
  deadline=$((SECONDS + 10))
  until answers_synchronised 127.0.0.1 "$port"; do
    kill -0 "$pid" 2>/dev/null || return 1
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

start_chronyd chronyd 123 || fail "chronyd does not answer NTP on 127.0.0.1:123"

# Tells the command's tests that a real server is there to ask, whether it
# answers on IPv6 too, and where the shifted ones answer.
export ORVANTA_CHRONYD=127.0.0.1
[[ -n $(first_reply_byte ::1) ]] && export ORVANTA_CHRONYD_IPV6=::1
# The shifted servers' receive timestamps come from their shifted clock too:
# see no_kernel_timestamps.c, built here with the machine's compiler.
faketime_library=$(compgen -G '/usr/lib/*/faketime/libfaketime.so.1' | head -n 1)
if [[ -n $faketime_library ]] &&
  gcc -shared -fPIC -O2 -o "$folder/no_kernel_timestamps.so" \
    "$(dirname "$0")/no_kernel_timestamps.c" -ldl; then
  for server in "${SHIFTED[@]}"; do
    start_chronyd "shifted-${server%%:*}" "${server%%:*}" "${server#*:}" ||
      fail "chronyd on a clock shifted by ${server#*:} s does not answer on port ${server%%:*}"
  done
  export ORVANTA_SHIFTED_CHRONYDS="${SHIFTED[*]}"
fi

# In the background, so that a signal is handled at once; <&0 keeps the
# standard input a background command would lose.
"$@" <&0 &
command_pid=$!
wait "$command_pid"
