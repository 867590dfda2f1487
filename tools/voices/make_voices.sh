#!/usr/bin/env bash
# Records the speaking clock's phrases with espeak-ng and sox: the same 17
# words in a low male and a higher female voice, each a small mono 16-bit
# 16 kHz WAVE file with the silence around the word trimmed. The files are
# committed under orvanta/resources/voices/ and the build copies them beside
# the programs, so only whoever records them again needs the two tools
# (Debian: apt-get install espeak-ng sox).
#
# usage: tools/voices/make_voices.sh [OUTPUT_FOLDER]
set -euo pipefail
cd "$(dirname "$0")/../.."
out=${1:-orvanta/resources/voices}

for tool in espeak-ng sox; do
  command -v "$tool" >/dev/null || { echo "make_voices: $tool is not installed" >&2; exit 1; }
done

# The file name the program plays, then the words spoken.
phrases=(
  "timeis:time is"
  "one:one" "two:two" "three:three" "four:four" "five:five" "six:six"
  "seven:seven" "eight:eight" "nine:nine" "ten:ten" "eleven:eleven" "twelve:twelve"
  "oclock:o'clock" "fifteen:fifteen" "thirty:thirty" "fortyfive:forty-five"
)
# The folder, the espeak-ng voice and its pitch (0 to 99, 50 is the voice's own).
voices=(
  "male en-us+m3 30"
  "female en-us+f3 70"
)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for voice in "${voices[@]}"; do
  read -r folder name pitch <<<"$voice"
  mkdir -p "$out/$folder"
  for phrase in "${phrases[@]}"; do
    file=${phrase%%:*}
    words=${phrase#*:}
    espeak-ng -v "$name" -p "$pitch" -s 150 -w "$work/spoken.wav" "$words"
    # No dither, so that the same words give the same bytes again.
    sox -D "$work/spoken.wav" -r 16000 -c 1 -b 16 "$out/$folder/$file.wav" \
      silence 1 0.01 1% reverse silence 1 0.01 1% reverse norm -1
  done
done
du -cb "$out"/male/*.wav "$out"/female/*.wav | tail -1 | sed 's/total/bytes in all/'
