#!/usr/bin/env bash
# Listens to the real Orvanta.exe's speaking clock from outside: Wine's winmm
# debug channel logs every name the program hands to PlaySound, even with no
# audio device. Wine takes a program's time zone from the TZ it is started
# with, and a POSIX TZ may carry minutes and seconds, so each case starts the
# program at the local time it needs: half a minute after a full hour (the
# minute is announced at once), or just before a half hour (nothing until the
# half hour, then one announcement, and nothing in the minutes around it
# although the speaking timer fires every second).
#
# usage: speaking_clock_on_time.sh ORVANTA_EXE
# with WINELOADER and WINEPREFIX set.
set -uo pipefail
loader=$WINELOADER
orvanta=$1
source "$(dirname "$0")/../support/local_time.sh"

settings='HKCU\Software\OrvPro\Settings'
work=$(mktemp -d)
pid=

reset_settings() {
  "$loader" reg delete "$settings" /f >/dev/null 2>&1
}

stop_orvanta() {
  if [[ -n $pid ]]; then
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    pid=
  fi
}

cleanup() {
  stop_orvanta
  reset_settings
  rm -rf "$work"
}
trap cleanup EXIT

store() {
  "$loader" reg add "$settings" /v "$1" /t REG_DWORD /d "$2" /f >/dev/null
}

now() {
  date -u +%s.%N
}

# The names handed to PlaySound, in order.
played() {
  sed -n 's/.*proc_PlaySound SoundName=L"\(.*\)" !.*/\1/p' "$work/winmm.log" | sed 's/\\\\/\\/g'
}

# Seconds since the whole second in which the program started: the local
# time is the chosen start plus this.
elapsed() {
  awk -v a="$(now)" -v b="$origin" 'BEGIN { printf "%.1f", a - b }'
}

fail() {
  echo "FAILED: $*"
  echo "played:"
  played | sed 's/^/  /'
  exit 1
}

# usage: hear NAME LOCAL_START SPEAK_T SPEAK_S FIRST_AFTER LAST_BY WATCH PHRASE...
# Starts Orvanta at the local second of the day LOCAL_START, expects the
# phrases to begin between FIRST_AFTER and LAST_BY seconds later, and to be
# all there is until WATCH seconds after the start.
hear() {
  local name=$1 start=$2 speakT=$3 speakS=$4 firstAfter=$5 lastBy=$6 watch=$7
  shift 7
  local folder
  folder=$("$loader" winepath -w "$(dirname "$orvanta")" 2>/dev/null) || fail "$name: no Windows path"
  local expected=()
  for phrase in "$@"; do expected+=("$folder\\$phrase"); done

  echo "$name"
  reset_settings
  store SpeakT "$speakT"
  store SpeakS "$speakS"
  origin=$(date -u +%s)
  local zone
  zone=$(zone_at "$start" "$origin")
  TZ=$zone WINEDEBUG=-all,+winmm "$loader" "$orvanta" 2>"$work/winmm.log" &
  pid=$!

  local deadline=$((lastBy + 10))
  while [[ $(played | wc -l) -lt ${#expected[@]} ]]; do
    awk -v e="$(elapsed)" -v d="$deadline" 'BEGIN { exit !(e > d) }' && fail "$name: not announced"
    sleep 0.1
  done
  local heardAfter
  heardAfter=$(elapsed)
  echo "  announced ${heardAfter}s after the start (zone $zone)"
  awk -v e="$heardAfter" -v f="$firstAfter" -v l="$lastBy" 'BEGIN { exit !(e >= f && e <= l) }' ||
    fail "$name: announced ${heardAfter}s after the start, expected between $firstAfter and $lastBy"

  # Nothing more until the watch ends.
  while awk -v e="$(elapsed)" -v w="$watch" 'BEGIN { exit !(e < w) }'; do sleep 0.5; done
  stop_orvanta
  mapfile -t heard < <(played)
  [[ "${heard[*]}" == "${expected[*]}" ]] || fail "$name: expected ${expected[*]}"
  for file in "$@"; do
    [[ -f "$(dirname "$orvanta")/${file//\\//}" ]] || fail "$name: $file is not beside the program"
  done
  echo "  heard ${heard[*]}"
}

# 13:00:30, female voice, each hour: spoken in the minute it started in (at
# once, not at the next full hour), and only once. The clock here runs from
# before Wine starts the program, which on a busy machine takes seconds, so
# the bound is the minute's end rather than a guess at the start-up time.
hear "started at 13:00:30" $((13 * 3600 + 30)) 2 0 0 29 12 \
  'female\timeis.wav' 'female\one.wav' 'female\oclock.wav'

# 00:29:50, male voice, each half hour: silent at 0:29, spoken at 0:30:00,
# silent for the rest of 0:30 and at the start of 0:31. The program runs
# long before 0:30:00, so the announcement may be late by the speaking
# timer's second and a busy machine's few seconds, not more.
hear "started at 00:29:50" $((29 * 60 + 50)) 1 1 10 15 73 \
  'male\timeis.wav' 'male\twelve.wav' 'male\thirty.wav'

echo "the speaking clock spoke at the right minutes, once each"
