#!/usr/bin/env bash
# The core on Windows: cross-builds the core, the sign engine and their Qt-free tests with
# mingw-w64 (cmake/mingw-w64.cmake, GoogleTest from Debian's sources in /usr/src/googletest)
# into build/mingw, then runs every test executable under Wine. Prints each executable's
# GoogleTest summary and exits non-zero when any test fails. On a fresh machine (2 cores) it
# takes about 3 minutes: packages about 1, the build 1 min 40 s without ccache, Wine's first
# start 5 s and the tests 2 s.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(g++-mingw-w64-x86-64-posix mingw-w64-tools googletest nlohmann-json3-dev wine64 cmake ninja-build)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing missing Debian packages: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 update
  "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y --no-install-recommends "${missing[@]}"
fi

build=build/mingw
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
  -DCMAKE_BUILD_TYPE=Debug -DRIVERUZ_CORE_ONLY=ON -DRIVERUZ_BUILD_BENCH=OFF \
  -DRIVERUZ_GTEST_SOURCE_DIR=/usr/src/googletest "${launcher[@]}" >/dev/null
cmake --build "$build" -j2

# A Wine prefix of our own, made once, quiet: no desktop integration, no Mono or Gecko
# prompts, no debug chatter.
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
export WINEPREFIX=$PWD/$build/wineprefix
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  "$wine" wineboot --init >/dev/null 2>&1 || true
fi

mapfile -t tests < <(find "$build/tests" -maxdepth 1 -name 'test_*.exe' | sort)
[ ${#tests[@]} -gt 0 ] || { echo "no test executables in $build/tests"; exit 1; }
failed=()
for exe in "${tests[@]}"; do
  name=$(basename "$exe" .exe)
  log="$build/tests/$name.log"
  status=0
  (cd "$build/tests" && "$wine" "./$name.exe" --gtest_brief=1) >"$log" 2>&1 || status=$?
  echo "== $name: $(grep -E '^\[  (PASSED|FAILED)  \]|^\[  SKIPPED \]' "$log" | tr '\n' ' ')"
  if [ "$status" -ne 0 ]; then
    failed+=("$name")
    grep -vE '^\[ +(RUN|OK) +\]' "$log" | tail -n 40
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "Windows tests FAILED: ${failed[*]}"
  exit 1
fi
echo "Windows tests passed: ${#tests[@]} executables"
