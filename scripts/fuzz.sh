#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time.
#   scripts/fuzz.sh            30 seconds a target (what ./test runs)
#   scripts/fuzz.sh 1800       a longer hunt, half an hour a target
# Any crash, leak, timeout or sanitizer report fails the run; libFuzzer then
# leaves the input that caused it as crash-*/leak-*/timeout-* in build-fuzz/findings.
set -euo pipefail
source "$(dirname "$0")/common.sh"
seconds=${1:-30}
build=$VELOTAR_ROOT/build-fuzz

velotar_install_packages "${velotar_packages[@]}" clang-14 libclang-rt-14-dev
if [ ! -f "$build/build.ninja" ]; then
  launcher=()
  command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  CC=clang-14 CXX=clang++-14 cmake -S "$VELOTAR_ROOT" -B "$build" -G Ninja "${launcher[@]}" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELOTAR_BUILD_TESTS=OFF -DVELOTAR_FUZZ=ON \
    -DVELOTAR_BUILD_BENCH=OFF \
    "-DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
fi
cmake --build "$build" --target fuzzers

export QT_QPA_PLATFORM=offscreen
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p "$build/findings"

# One fuzzer on each core at a time: each runs its own bounded time, so the
# whole hunt takes the time of the targets divided by the cores.
fuzz_one() {
  local seeds=$1 target=fuzz_$(basename "$1") binary work
  binary=$(find "$build" -name "$target" -type f -perm -u+x | head -n 1)
  [ -n "$binary" ] || { echo "no fuzzer built for $seeds"; return 1; }
  # Work on a copy so the committed seeds stay as they are.
  work=$(mktemp -d)
  cp "$seeds"/* "$work"/
  local result=0
  "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$build/findings/$target-" -print_final_stats=1 "$work" \
    >"$build/findings/$target.log" 2>&1 || result=$?
  rm -rf "$work"
  echo "== $target, $seconds s"
  if [ $result -ne 0 ]; then
    tail -n 40 "$build/findings/$target.log"
    echo "FAILED: $target (log: $build/findings/$target.log)"
    return 1
  fi
  grep -E '^(Done|stat::number_of_executed_units)' "$build/findings/$target.log" | tail -n 1
}

status=0
running=0
for seeds in "$VELOTAR_ROOT"/tests/fuzz/corpus/*/; do
  if [ $running -ge "$(nproc)" ]; then
    wait -n || status=1
    running=$((running - 1))
  fi
  fuzz_one "$seeds" &
  running=$((running + 1))
done
while [ $running -gt 0 ]; do
  wait -n || status=1
  running=$((running - 1))
done
exit $status
