#!/usr/bin/env bash
# Cross-builds the engine, the game, the headless program and the tests for 64-bit ARM
# (aarch64), and runs the unit tests and the headless scenarios under qemu's user emulation.
# Installs the cross compiler, qemu and the arm64 libraries first (Debian multiarch).
# The window is left out: Debian's arm64 sound libraries cannot sit beside the machine's own.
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
if ! dpkg --print-foreign-architectures | grep -qx arm64; then
  $sudo dpkg --add-architecture arm64
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

build=build/arm64
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake -DGAME_WINDOW=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"
file "$build/src/game" | grep -q "ARM aarch64" || { echo "the game is not an aarch64 program"; exit 1; }
# Test discovery and every test run go through the emulator.
ctest --test-dir "$build" -j "$(nproc)" --output-on-failure
echo "arm64: built and tested in $(( $(date +%s) - start )) s"
