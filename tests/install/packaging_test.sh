#!/usr/bin/env bash
# What a Linux machine expects of the program besides the binary: --version, a manual page that
# renders without warnings and names every option, a valid desktop entry with its icons, a
# systemd user unit, and a Debian package that installs and runs without the source tree.
# Checkers that are not installed are skipped with a message (scripts/setup installs them).
# Usage: packaging_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(cd "$1" && pwd); src=$(cd "$2" && pwd)
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
skip() { echo "SKIP: $*"; }
qeva="$build/qeva"

# --version: "qeva " and the build's one version, exit status 0; --help names it.
version=$("$qeva" --version) || fail "--version ended with $?"
[[ "$version" =~ ^qeva\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "--version printed '$version'"
number=${version#qeva }
help=$("$qeva" --help)
grep -q -- "--version" <<<"$help" || fail "--help does not name --version"

# The manual page: the build's version, no warnings, every option of --help.
page="$build/dist/qeva.1"
[ -f "$page" ] || fail "no manual page in the build"
grep -q "qeva $number" "$page" || fail "the manual page does not carry version $number"
warnings=$(groff -man -ww -z "$page" 2>&1) || fail "groff failed: $warnings"
[ -z "$warnings" ] || fail "groff warns: $warnings"
if command -v mandoc >/dev/null; then
  lint=$(mandoc -T lint -W warning "$page" 2>&1) || true
  [ -z "$lint" ] || fail "mandoc -T lint: $lint"
else
  skip "mandoc is not installed"
fi
MANWIDTH=100 man -l "$page" >/dev/null 2>"$tmp/man.err" || fail "man -l failed"
[ ! -s "$tmp/man.err" ] || fail "man -l warns: $(cat "$tmp/man.err")"
# The source's words, as the page reads them (rendered lines may hyphenate a word).
rendered=$(sed 's/\\-/-/g' "$page")
for option in $(grep -o -- '--[a-z][a-z0-9-]*' <<<"$help" | sort -u); do
  grep -q -- "$option" <<<"$rendered" || fail "the manual page lacks $option"
done
for command in clock wait key type answer tnc-raw tnc-silent tnc-answers sensor-raw dump \
               snapshot quit feed: kiss:tcp: gpsd sim: pty \
               XDG_DATA_HOME HOME DISPLAY SIGTERM "EXIT STATUS" dialout; do
  grep -q -- "$command" <<<"$rendered" || fail "the manual page lacks $command"
done

# Desktop entry and icons.
if command -v desktop-file-validate >/dev/null; then
  out=$(desktop-file-validate "$src/dist/qeva.desktop" 2>&1) || fail "desktop-file-validate: $out"
  ! grep -qi "error" <<<"$out" || fail "desktop-file-validate: $out"
else
  skip "desktop-file-validate is not installed (desktop-file-utils)"
fi
for size in 48 128 256; do
  icon="$build/dist/icons/${size}x${size}/apps/qeva.png"
  [ -s "$icon" ] || fail "no ${size}px icon"
  python3 - "$icon" "$size" <<'PY' || fail "the ${size}px icon is not a ${size}x${size} PNG"
import struct, sys
data = open(sys.argv[1], "rb").read(32)
w, h = struct.unpack(">II", data[16:24])
sys.exit(0 if data[:8] == b"\x89PNG\r\n\x1a\n" and w == h == int(sys.argv[2]) else 1)
PY
done

# An install into a prefix carries the manual page, the entry, the icons and a unit that names
# the installed program.
cmake --install "$build" --prefix "$tmp/prefix" >/dev/null
for f in bin/qeva share/man/man1/qeva.1.gz share/applications/qeva.desktop \
         share/icons/hicolor/256x256/apps/qeva.png lib/systemd/user/qeva.service \
         share/doc/qeva/qeva.env share/doc/qeva/copyright; do
  [ -e "$tmp/prefix/$f" ] || fail "the install lacks $f"
done
unit="$tmp/prefix/lib/systemd/user/qeva.service"
grep -q "^ExecStart=$tmp/prefix/bin/qeva --headless \$QEVA_OPTIONS$" "$unit" || fail "ExecStart: $(grep ExecStart "$unit")"
if command -v systemd-analyze >/dev/null; then
  out=$(systemd-analyze verify --man=no "$unit" 2>&1) || fail "systemd-analyze verify: $out"
  ! grep -q "qeva.service" <<<"$out" || fail "systemd-analyze verify: $out"
else
  skip "systemd-analyze is not installed"
fi

# The Debian package.
if ! command -v dpkg-deb >/dev/null || ! command -v dpkg-shlibdeps >/dev/null; then
  skip "dpkg-deb or dpkg-shlibdeps is not installed (dpkg-dev): no package"
  exit 0
fi
(cd "$build" && cpack -G DEB -B "$tmp/pkg" >"$tmp/cpack.log" 2>&1) || { cat "$tmp/cpack.log"; fail "cpack failed"; }
deb="$tmp/pkg/qeva_${number}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { ls "$tmp/pkg"; fail "no $(basename "$deb")"; }
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2 libpng libc6 console-setup-linux; do
  grep -q "$lib" <<<"$depends" || fail "Depends lacks $lib: $depends"
done
if command -v lintian >/dev/null; then
  lintian --tag-display-limit 0 "$deb" >"$tmp/lintian.log" 2>&1 || true
  if grep -q "^E:" "$tmp/lintian.log"; then cat "$tmp/lintian.log"; fail "lintian reports errors"; fi
else
  skip "lintian is not installed"
fi
dpkg-deb -x "$deb" "$tmp/root"
for f in usr/bin/qeva usr/share/qeva/MAPLIST.USA usr/share/man/man1/qeva.1.gz \
         usr/share/applications/qeva.desktop usr/share/icons/hicolor/48x48/apps/qeva.png \
         usr/lib/systemd/user/qeva.service usr/share/doc/qeva/copyright; do
  [ -e "$tmp/root/$f" ] || fail "the package lacks $f"
done
grep -q "^ExecStart=/usr/bin/qeva " "$tmp/root/usr/lib/systemd/user/qeva.service" || fail "the packaged unit does not run /usr/bin/qeva"
[ "$("$tmp/root/usr/bin/qeva" --version)" = "$version" ] || fail "the packaged program's version"
# A first start of the unpacked program fills a new data directory from the unpacked data set.
HOME="$tmp/home" XDG_DATA_HOME="" "$tmp/root/usr/bin/qeva" --dir "$tmp/station" --headless \
  --run-seconds 2 >"$tmp/run.out" 2>"$tmp/run.err" || { cat "$tmp/run.err"; fail "the packaged program did not run"; }
grep -q "set up the data directory" "$tmp/run.out" || fail "no set-up from the packaged data set"
[ -f "$tmp/station/MAPLIST.USA" ] && [ -f "$tmp/station/SYSTEM/initTAPR.tnc" ] || fail "the data directory was not filled"
echo "version, manual page, desktop entry, icons, unit and package are in order"
