#!/usr/bin/env bash
# Builds the Debian package riveruz_<version>_<arch>.deb: a release build installed under
# /usr, with Debian's hardening flags, packed by cpack. Prints the package's path last.
# Usage: scripts/package.sh [OUTPUT_DIR]   (default: build/package)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
out=${1:-build/package}
# Debian's own compiler and linker flags (stack protector, fortify, relro, bindnow), which
# lintian looks for in the programs.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cppflags=$(dpkg-buildflags --get CPPFLAGS)
cxxflags=$(dpkg-buildflags --get CXXFLAGS | sed 's/\(^\| \)-g\( \|$\)/ /')
ldflags=$(dpkg-buildflags --get LDFLAGS)
cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DRIVERUZ_BUILD_TESTS=OFF -DRIVERUZ_BUILD_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="$cppflags $cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" >/dev/null
cmake --build "$out" -j2
rm -f "$out"/riveruz_*.deb
(cd "$out" && cpack -G DEB >/dev/null)
ls "$out"/riveruz_*.deb
