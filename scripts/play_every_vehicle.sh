#!/usr/bin/env bash
# Plays every level of modes 0, 1 and 3 with every character's vehicle, headless, by the
# autopilot, and prints a table: the game seconds from the start button to the win, or "no".
# Each failure's last word (where the vehicle was, how far from what) follows the table.
# Not part of the test suite: it takes about 20 minutes of processor time in a release build.
#   scripts/play_every_vehicle.sh [JOBS]       (JOBS at once, 4 by default)
set -euo pipefail
cd "$(dirname "$0")/.."
JOBS=${1:-4}
CHARACTERS=7
GAME=$PWD/build/release/src/game
[ -x "$GAME" ] || { echo "no release game at $GAME: cmake --preset release && cmake --build --preset release --target game" >&2; exit 1; }
OUT=$(mktemp -d)
trap 'rm -rf "$OUT"' EXIT

# One run: mode, level record, character. The level runs' own script, filled in as CTest does.
play() {
  local mode=$1 level=$2 player=$3 name="$OUT/$1-$2-$3"
  sed -e "s|@WHAT@|Mode $mode, record $level|; s|@MODE@|$mode|; s|@LEVEL@|$level|" \
    -e "s|@PLAYER@|$player|; s|@SECONDS@|600|; s|@TESTS_DIR@|$PWD/tests|" \
    -e "s|@ENTER@|load GamePlayMain\nframes 2|" tests/levels/play_level.scn.in >"$name.scn"
  "$GAME" --headless --script "$name.scn" >"$name.out" 2>&1 || true
}
export -f play
export OUT GAME

# Mode 0's mission, mode 1's twenty levels, mode 3's crime boss: "mode record" each.
LEVELS=$(echo "0 20"; for level in $(seq 0 19); do echo "1 $level"; done; echo "3 21")
PLAYERS=$(seq 0 $((CHARACTERS - 1)))

while read -r mode level; do
  for player in $PLAYERS; do echo "$mode $level $player"; done
done <<<"$LEVELS" | xargs -P "$JOBS" -L 1 bash -c 'play "$@"' _

printf "%-18s" "mode, record"
for player in $PLAYERS; do printf "%9s" "char $player"; done
echo
failures=""
finished=0
runs=0
while read -r mode level; do
  printf "%-18s" "$mode, $level"
  for player in $PLAYERS; do
    out="$OUT/$mode-$level-$player.out"
    runs=$((runs + 1))
    won=$(sed -n 's/.*autopilot: the level won after \([0-9.]*\) s.*/\1/p' "$out")
    if [ -n "$won" ] && grep -q " 0 failed" "$out"; then
      printf "%9s" "$won s"
      finished=$((finished + 1))
    else
      printf "%9s" "no"
      failures+="mode $mode, record $level, character $player: $(grep -m1 -E 'expected|error' "$out" || tail -1 "$out")"$'\n'
    fi
  done
  echo
done <<<"$LEVELS"
echo "$finished of $runs runs finished"
[ -z "$failures" ] || printf "\n%s" "$failures"
