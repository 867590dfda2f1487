#!/usr/bin/env bash
# Makes a build's packages with scripts/package (one with a higher third
# version field, in a folder of the test's own so that build/packages keeps
# only the current version, then the source tree's version signed with a
# throw-away certificate), checks the signatures and what the zip holds (the
# user guide as its README.txt among it), unpacks it,
# builds the earlier per-user package from tests/fixtures, and runs the
# install test (package_install_test.cpp) in the desktop of its own that
# scripts/own-desktop gives it, so that nothing installed or removed there
# touches another test's prefix.
#
# usage: package_in_own_prefix.sh TEST_EXE BUILD VERSION
# with WINELOADER and WINEPREFIX set. Exits 77 (skipped) for the 32-bit
# package under the 64-bit loader where the 32-bit suite runs it itself.
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
loader=$WINELOADER
test_exe=$1
build=$2
version=$3

# The 32-bit package's programs start only where 32-bit code runs; it is
# still installed and removed under the 64-bit loader.
start=1
if [[ $build == win32 ]] && ! /usr/lib/wine/wine --version >/dev/null 2>&1; then
    start=0
fi
if [[ $build == win32 && $loader == */wine64 && $start == 1 ]]; then
    echo "skipped: the 32-bit suite installs this package with the 32-bit loader"
    exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A certificate of its own for code signing, which only this test trusts.
make_signer() {
  openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Orvanta Pro test signer" \
    -addext extendedKeyUsage=codeSigning -keyout "$work/key.pem" -out "$work/signer.pem" 2>/dev/null &&
    openssl pkcs12 -export -inkey "$work/key.pem" -in "$work/signer.pem" -passout pass:throwaway \
      -out "$work/signer.pfx"
}

newer=7.2.$((${version##*.} + 1))
make_signer || exit 1
"$root/scripts/package" --version "$newer" --out "$work/newer" "$build" &&
  ORVANTA_SIGN_PFX=$work/signer.pfx ORVANTA_SIGN_PASSWORD=throwaway \
    "$root/scripts/package" --sign "$build" || exit 1
packages=$root/build/packages
name=Orvanta-$version-$build
made=$(cd "$packages" && ls Orvanta-*-"$build".*)
if [[ $made != "$name.msi"$'\n'"$name.zip" ]]; then
    echo "FAILED: build/packages should hold this build's $version packages only, not:" $made
    exit 1
fi

expected=$({
    printf '%s\n' Orvanta.exe Horalink.exe README.txt male/ female/
    (cd "$root/orvanta/resources/voices" && ls male/*.wav female/*.wav)
} | sed "s|^|$name/|" | sort)
if ! diff <(echo "$expected") <(unzip -Z1 "$packages/$name.zip" | sort); then
    echo "FAILED: $name.zip does not hold exactly the expected files (< expected, > in the zip)"
    exit 1
fi
echo "$name.zip holds exactly the programs, the README and $(grep -c '\.wav$' <<<"$expected") phrase files"

unzip -q "$packages/$name.zip" -d "$WINEPREFIX/drive_c/unpacked" || exit 1
unpacked=$WINEPREFIX/drive_c/unpacked/$name

# README.txt is the user guide as plain text for Notepad: its title, no
# markdown link or picture (the packages hold no pictures), Windows line ends.
readme=$unpacked/README.txt
title=$(head -1 "$root/docs/guide.md")
if [[ $(head -1 "$readme") != "$title"$'\r' ]]; then
    echo "FAILED: README.txt does not start with the guide's title '$title'"
    exit 1
fi
if grep -n '](' "$readme"; then
    echo "FAILED: README.txt keeps the markdown links above"
    exit 1
fi
if grep -n -v $'\r$' "$readme"; then
    echo "FAILED: these lines of README.txt do not end in CR LF"
    exit 1
fi
echo "README.txt is the user guide, without links, with CR LF line ends"
for signed in "$unpacked/Orvanta.exe" "$unpacked/Horalink.exe" "$packages/$name.msi"; do
  if ! osslsigncode verify -CAfile "$work/signer.pem" -in "$signed" >"$work/verify.log" 2>&1; then
    echo "FAILED: the signature on $(basename "$signed") does not verify"
    cat "$work/verify.log"
    exit 1
  fi
done
echo "the signatures on Orvanta.exe, Horalink.exe and $name.msi verify"

# How a user checks a signed program against a build of their own: the
# digest the signature covers is the one osslsigncode computes for the
# unsigned program (the README gives the commands).
signed_digest() {
  osslsigncode verify -in "$1" 2>/dev/null | sed -n 's/^Current message digest *: *\([0-9A-F]*\).*/\1/p'
}
built_digest() {
  rm -f "$work/data.der"
  osslsigncode extract-data -h sha256 -in "$1" -out "$work/data.der" >/dev/null 2>&1 &&
    openssl asn1parse -inform DER -in "$work/data.der" | sed -n 's/.*OCTET STRING *\[HEX DUMP\]://p' | tail -1
}
for program in Orvanta.exe Horalink.exe; do
  signed=$(signed_digest "$unpacked/$program")
  built=$(built_digest "$root/build/package/$build/bin/$program")
  if [[ -z $signed || $signed != "$built" ]]; then
    echo "FAILED: the signed $program covers digest '$signed', the unsigned build's is '$built'"
    exit 1
  fi
done
echo "the signed programs are the unsigned build's, by their Authenticode digests"

# The earlier per-user package, built from the unpacked programs.
arch=x86
[[ $build == win64 ]] && arch=x64
per_user=$WINEPREFIX/drive_c/per-user-7.2.0.msi
(cd "$unpacked" && wixl --arch "$arch" -D Version=7.2.0 -D ProgramDir=. -o "$per_user" \
  "$root/tests/fixtures/per_user_package.wxs") || exit 1

windows_path() { echo "Z:${1//\//\\}"; }
export ORVANTA_PACKAGE=$(windows_path "$packages/$name.msi")
export ORVANTA_NEWER_PACKAGE=$(windows_path "$work/newer/Orvanta-$newer-$build.msi")
export ORVANTA_PER_USER_PACKAGE='C:\per-user-7.2.0.msi'
export ORVANTA_PACKAGE_BUILD=$build
export ORVANTA_UNPACKED="C:\\unpacked\\$name"
export ORVANTA_START_PROGRAMS=$start
"$loader" "$test_exe" 2>&1 | grep -v '^ALSA'
exit "${PIPESTATUS[0]}"
