#!/usr/bin/env bash
# The libraries named in a program's import table load before any of its
# code runs, so the program cannot keep the loader from looking for them in
# its own folder first. Each must therefore be one Windows takes from the
# system folder whatever lies beside the program: a known DLL on every
# supported Windows (the KnownDLLs of 7 and of 10 alike), ntdll, which every
# process has loaded before the program, or the common controls, which the
# manifest binds side by side.
#
# usage: program_imports.sh OBJDUMP PROGRAM...
set -uo pipefail
objdump=$1
shift

allowed=" advapi32 clbcatq comdlg32 difxapi gdi32 imagehlp imm32 kernel32 msctf msvcrt normaliz
  nsi ole32 oleaut32 psapi rpcrt4 sechost setupapi shell32 shlwapi user32 wldap32 ws2_32
  ntdll comctl32 "
allowed=${allowed//$'\n'/ }

status=0
for program in "$@"; do
  name=$(basename "$program")
  imports=$("$objdump" -p "$program" | sed -n 's/^[[:space:]]*DLL Name: \(.*\)\.dll[[:space:]]*$/\1/Ip' |
    tr '[:upper:]' '[:lower:]')
  if [[ -z $imports ]]; then
    echo "FAILED: no import table read from $program"
    status=1
    continue
  fi
  echo "$name imports:" $imports
  for library in $imports; do
    if [[ $allowed != *" $library "* ]]; then
      echo "FAILED: $name imports $library.dll, which Windows would look for beside $name first"
      status=1
    fi
  done
done
exit $status
