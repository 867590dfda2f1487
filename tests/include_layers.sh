#!/usr/bin/env bash
# The product's layers only point down, and every include names the folder it
# reaches from the roots orvanta/, horalink/ and common/, so a wrong include
# shows in review and here:
#   - nothing outside orvanta/core includes core/ (the features report to it
#     through named messages instead);
#   - program/, settings/, clocktext/ and common/ include no feature and no core/;
#   - horalink/logic/ includes nothing of Horalink's Win32 layer;
#   - every quoted include in orvanta/, horalink/ and common/ starts with a folder.
#
# usage: include_layers.sh [SOURCE_ROOT]   (default: the tree this script is in)
set -uo pipefail
cd "${1:-$(dirname "$0")/..}" || exit 1

features='dialogs|alerts|utilities|caption|desktopclock'
folders="core|$features|program|settings|clocktext|resources|common|horalink"
status=0

# usage: forbid WHAT REGEX PATH...  (REGEX, in Perl's syntax, matches the included path)
forbid() {
  local what=$1 regex=$2
  shift 2
  local hits
  hits=$(grep -rnP --include='*.cpp' --include='*.h' "^#include \"($regex)\"" "$@")
  if [[ -n $hits ]]; then
    echo "$what:"
    echo "$hits" | sed 's/^/  /'
    status=1
  fi
}

forbid "core/ included outside orvanta/core" "core/.*" \
  $(ls -d orvanta/*/ | grep -v '^orvanta/core/$') horalink common
forbid "a shared layer includes a feature or core/" "($features|core)/.*" \
  orvanta/program orvanta/settings orvanta/clocktext common
forbid "horalink/logic includes Horalink's Win32 layer" "horalink/(?!logic/).*" horalink/logic
forbid "an include that does not name its folder" "(?!($folders)/)[^\"]*" \
  orvanta horalink common
exit $status
