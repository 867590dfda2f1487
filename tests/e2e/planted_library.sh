#!/usr/bin/env bash
# A library planted beside the program must not run in it. winmm.dll, which
# Orvanta loads when it first plays a sound, is not one of the system's known
# DLLs, so Windows would look for it in the program's own folder first: the
# folder of an unpacked zip, which any program can write to. The planted copy
# is the project's stand-in library, which leaves a marker file when loaded.
# The speaking clock then speaks, and the system's own winmm must play it.
#
# Wine loads its built-in winmm whatever lies beside a program, unless told
# to prefer a native one: with winmm=n,b it searches as Windows does.
#
# usage: planted_library.sh ORVANTA_EXE PLANTED_LIBRARY
# with WINELOADER and WINEPREFIX set.
set -uo pipefail
loader=$WINELOADER
source "$(dirname "$0")/../support/local_time.sh"

settings='HKCU\Software\OrvPro\Settings'
folder=$(mktemp -d)
log=$folder.log
pid=
cleanup() {
  [[ -n $pid ]] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  "$loader" reg delete "$settings" /f >/dev/null 2>&1
  rm -rf "$folder" "$log"
}
trap cleanup EXIT

cp "$1" "$folder/Orvanta.exe" &&
  cp -r "$(dirname "$1")/male" "$(dirname "$1")/female" "$folder/" &&
  cp "$2" "$folder/winmm.dll" || exit 1

# The female voice each hour, started half a minute after one: it speaks at once.
"$loader" reg add "$settings" /v SpeakT /t REG_DWORD /d 2 /f >/dev/null
"$loader" reg add "$settings" /v SpeakS /t REG_DWORD /d 0 /f >/dev/null
zone=$(zone_at $((13 * 3600 + 30)) "$(date -u +%s)")
TZ=$zone WINEDEBUG=-all,+winmm WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winmm=n,b" \
  "$loader" "$folder/Orvanta.exe" 2>"$log" &
pid=$!

for _ in $(seq 150); do
  grep -q 'proc_PlaySound SoundName=.*oclock\.wav' "$log" && break
  sleep 0.1
done
status=0
if [[ -e $folder/winmm.dll.loaded ]]; then
  echo "FAILED: Orvanta.exe loaded the winmm.dll planted beside it"
  status=1
fi
if ! grep -q 'proc_PlaySound SoundName=.*oclock\.wav' "$log"; then
  echo "FAILED: the speaking clock played nothing through the system's winmm"
  status=1
fi
[[ $status == 0 ]] && echo "the planted winmm.dll stayed unloaded; the system's played the time"
exit $status
