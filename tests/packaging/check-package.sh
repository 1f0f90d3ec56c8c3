#!/usr/bin/env bash
# Builds the Debian package with scripts/package.sh and inspects it as a user's machine
# would see it: the three programs, the assets folder, the desktop entry, the AppStream
# file, the manual pages, the shell completion, the dependencies (runtime packages only,
# never a -dev one), and lintian without errors. Its warnings are printed, not failed.
# Usage: tests/packaging/check-package.sh [OUTPUT_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-$root/build/package}
deb=$(bash "$root/scripts/package.sh" "$out" | tail -n 1)
echo "package: $deb"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

listing=$(dpkg-deb -c "$deb" | awk '{ print $1 " " $6 }')
has() { grep -qE "^$1 \./usr/$2\$" <<<"$listing" || fail "the package lacks /usr/$2 ($1)"; }
for program in riveruz riveruz-cli riveruz-sign; do
  has '-rwxr-xr-x' "bin/$program"
  # Stripped: no symbol table left for the debugger.
  if dpkg-deb --fsys-tarfile "$deb" | tar -xOf - "./usr/bin/$program" | file - | grep -q 'not stripped'; then
    fail "/usr/bin/$program is not stripped"
  fi
done
has 'd[rwx-]{9}' 'share/riveruz/'
# The preview clips are drawn by the build, so they are always there.
has 'd[rwx-]{9}' 'share/riveruz/video/'
has '-rw-r--r--' 'share/riveruz/video/.*\.gif'
# The guide's pages and the questions-and-answers sheets are rendered by the build too.
for lang in ENGLISH FRANCAIS NEDERLANDS DUTCH; do
  has '-rw-r--r--' "share/riveruz/H/$lang/1\\.jpg"
done
for sheet in FAQ_en FAQ_fr FAQ_hol; do
  has '-rw-r--r--' "share/riveruz/FAQ/$sheet\\.pdf"
done
for folder in language H FAQ; do
  [ -d "$root/assets/$folder" ] && has 'd[rwx-]{9}' "share/riveruz/$folder/"
done
[ -f "$root/assets/aa.ttf" ] && has '-rw-r--r--' 'share/riveruz/aa.ttf'
has '-rw-r--r--' 'share/applications/org.riveruz.Riveruz.desktop'
has '-rw-r--r--' 'share/icons/hicolor/scalable/apps/org.riveruz.Riveruz.svg'
has '-rw-r--r--' 'share/metainfo/org.riveruz.Riveruz.metainfo.xml'
has '-rw-r--r--' 'share/bash-completion/completions/riveruz-cli'
has '-rw-r--r--' 'share/doc/riveruz/copyright'
for page in riveruz riveruz-cli riveruz-sign; do
  has '-rw-r--r--' "share/man/man1/$page.1.gz"
done

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
desktop-file-validate "$unpacked/usr/share/applications/org.riveruz.Riveruz.desktop" ||
  fail "desktop-file-validate rejects the desktop entry"
appstreamcli validate --no-net "$unpacked/usr/share/metainfo/org.riveruz.Riveruz.metainfo.xml" ||
  fail "appstreamcli rejects the AppStream file"
for page in riveruz riveruz-cli riveruz-sign; do
  # groff's warnings (-ww) show a broken request or macro.
  warnings=$(zcat "$unpacked/usr/share/man/man1/$page.1.gz" | groff -man -ww -Tutf8 -z 2>&1 || true)
  [ -z "$warnings" ] || fail "man $page: $warnings"
done
bash -n "$unpacked/usr/share/bash-completion/completions/riveruz-cli" ||
  fail "the bash completion is not valid bash"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for needed in libqt6core6 libqt6gui6 libqt6widgets6 libqt6serialport6 libqt6network6 \
              libtelnet2 fonts-liberation2; do
  grep -qE "(^|, )$needed( |,|$)" <<<"$depends" || fail "Depends lacks $needed"
done
grep -qE -- '-dev( |,|$)' <<<"$depends" && fail "Depends names a -dev package"

# lintian: errors fail, warnings are listed. It refuses to run as root without this.
lintian_output=$(lintian --allow-root --tag-display-limit 0 "$deb" 2>&1 || true)
[ -n "$lintian_output" ] && echo "$lintian_output"
grep -q '^E: ' <<<"$lintian_output" && fail "lintian reports errors"

if [ "$failures" -gt 0 ]; then
  echo "check-package: $failures failure(s)"
  exit 1
fi
echo "check-package: $(basename "$deb") is complete"
