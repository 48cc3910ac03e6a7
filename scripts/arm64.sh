#!/usr/bin/env bash
# Cross-builds the engine, the game, the headless program and the tests for 64-bit ARM
# (aarch64) and runs every unit test program and every headless scenario under qemu's user
# emulation. Installs the cross compiler, qemu and the arm64 libraries first (Debian
# multiarch, beside the machine's own). The window is left out: Debian's arm64 sound
# libraries cannot be installed beside the machine's own.
set -euo pipefail
cd "$(dirname "$0")/.."
start=$(date +%s)

packages=(
  crossbuild-essential-arm64 qemu-user
  libsqlite3-dev:arm64 libbullet-dev:arm64 libpugixml-dev:arm64 libcurl4-openssl-dev:arm64
  libgtest-dev:arm64 libgmock-dev:arm64 libbenchmark-dev:arm64 libstb-dev:arm64
  libcpp-httplib-dev:arm64
)
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
apt_get() { $sudo env DEBIAN_FRONTEND=noninteractive apt-get "$@"; }
if ! dpkg --print-foreign-architectures | grep -qx arm64; then
  $sudo dpkg --add-architecture arm64
  apt_get update -qq
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  apt_get update -qq
  apt_get install -y -qq --no-install-recommends "${missing[@]}"
fi

jobs=$(nproc)
build=build/arm64
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake -DGAME_WINDOW=OFF >/dev/null
cmake --build "$build" -j "$jobs"
built=$(date +%s)
file "$build/src/game" | grep -q "ARM aarch64" || { echo "the game is not an aarch64 program"; exit 1; }

# Each test program runs once, whole (starting one emulated process per test would cost more
# than the tests). The loader and libc are the arm64 multiarch ones under /.
# Two tests stay out, for what emulation cannot do: qemu runs posix_spawn's child as a fork, so
# a program that cannot be started is seen only as one that exits 127; and a test that starts
# the game program itself cannot, as the host does not run aarch64 programs unaided.
emulated="DesktopOpenerTest.AMissingOpenerIsLogged:CrashLoopTest.*"
failed=()
for t in "$build"/tests/test_*; do
  [ -f "$t" ] && [ -x "$t" ] || continue
  echo "== $(basename "$t")"
  qemu-aarch64 -L / "$t" --gtest_brief=1 --gtest_filter="-$emulated" || failed+=("$(basename "$t")")
done
# The headless scenarios and the data check, through the emulator.
ctest --test-dir "$build" -R "^(scenario/|data-check)" -j "$jobs" --output-on-failure ||
  failed+=("scenarios")
end=$(date +%s)
echo "arm64: built in $((built - start)) s, tested in $((end - built)) s"
if [ ${#failed[@]} -gt 0 ]; then
  echo "arm64: failed: ${failed[*]}"
  exit 1
fi
echo "arm64: every test passed"
