#!/usr/bin/env bash
# A library planted beside the program must not run in it. winmm.dll (loaded
# when Orvanta first plays a sound) and dwmapi.dll (asked for a dark title
# bar) are not among the system's known DLLs, so Windows would look for them
# in the program's own folder first: the folder of an unpacked zip, which any
# program can write to. Each planted copy is the project's stand-in library,
# which leaves a marker file when loaded. The speaking clock then speaks, and
# the about box opens in dark apps: the system's own winmm must play the time
# and the system's own dwmapi be asked for the dark title bar. (shcore.dll,
# which Orvanta asks for each monitor's DPI, is a known DLL on every Windows
# that has it; Wine's shell32 imports it, so under Wine it is loaded before
# any code of the program runs, and a copy planted here would be taken.)
#
# Wine loads its built-in libraries whatever lies beside a program, unless
# told to prefer native ones: with name=n,b it searches as Windows does.
#
# usage: planted_library.sh ORVANTA_EXE PLANTED_LIBRARY SEND_COMMAND_EXE
# with WINELOADER and WINEPREFIX set.
set -uo pipefail
loader=$WINELOADER
source "$(dirname "$0")/../support/local_time.sh"

settings='HKCU\Software\OrvPro\Settings'
personalize='HKCU\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize'
planted=(winmm dwmapi)
folder=$(mktemp -d)
log=$folder.log
pid=
cleanup() {
  [[ -n $pid ]] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  "$loader" reg delete "$settings" /f >/dev/null 2>&1
  "$loader" reg delete "$personalize" /v AppsUseLightTheme /f >/dev/null 2>&1
  rm -rf "$folder" "$log"
}
trap cleanup EXIT

cp "$1" "$folder/Orvanta.exe" &&
  cp -r "$(dirname "$1")/male" "$(dirname "$1")/female" "$folder/" || exit 1
overrides=$WINEDLLOVERRIDES
for library in "${planted[@]}"; do
  cp "$2" "$folder/$library.dll" || exit 1
  overrides="$overrides;$library=n,b"
done

# The female voice each hour, started half a minute after one: it speaks at once.
"$loader" reg add "$settings" /v SpeakT /t REG_DWORD /d 2 /f >/dev/null
"$loader" reg add "$settings" /v SpeakS /t REG_DWORD /d 0 /f >/dev/null
"$loader" reg add "$personalize" /v AppsUseLightTheme /t REG_DWORD /d 0 /f >/dev/null
zone=$(zone_at $((13 * 3600 + 30)) "$(date -u +%s)")
TZ=$zone WINEDEBUG=-all,+winmm,+dwmapi WINEDLLOVERRIDES="$overrides" \
  "$loader" "$folder/Orvanta.exe" 2>"$log" &
pid=$!

# The about box, command 1000.
"$loader" "$3" 1000 >/dev/null 2>&1
wait_for_line() {
  for _ in $(seq 150); do
    grep -q "$1" "$log" && return 0
    sleep 0.1
  done
  return 1
}
status=0
if ! wait_for_line 'proc_PlaySound SoundName=.*oclock\.wav'; then
  echo "FAILED: the speaking clock played nothing through the system's winmm"
  status=1
fi
if ! wait_for_line 'DwmSetWindowAttribute ([^,]*, 14,'; then
  echo "FAILED: the system's dwmapi was not asked for the about box's dark title bar"
  status=1
fi
for library in "${planted[@]}"; do
  if [[ -e $folder/$library.dll.loaded ]]; then
    echo "FAILED: Orvanta.exe loaded the $library.dll planted beside it"
    status=1
  fi
done
[[ $status == 0 ]] && echo "the planted ${planted[*]} stayed unloaded; the system's played the time and drew the title bar"
exit $status
