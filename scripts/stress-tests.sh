#!/usr/bin/env bash
# Runs the plain suite and the sanitizer suite N times (default 3), each run
# with two busy processes beside it, as on a machine that is building
# something else meanwhile. A test that passes only on an idle machine shows
# up here. Reports every test that failed, with how often, and exits non-zero
# if any did.
#   scripts/stress-tests.sh        3 rounds
#   scripts/stress-tests.sh 5      5 rounds
# Run it before handing in changes to the tests of the window, the line or
# the transfers.
set -euo pipefail
source "$(dirname "$0")/common.sh"
export QT_QPA_PLATFORM=offscreen
# As under ./test: the team's tests fail without PostgreSQL, never skip.
export VELOTAR_REQUIRE_POSTGRES=1

rounds=${1:-3}
case $rounds in
  '' | *[!0-9]* | 0) echo "usage: $0 [rounds]" >&2; exit 2 ;;
esac

velotar_build
velotar_build_asan

# Two processes that want a whole core each for as long as the rounds run.
burn() { while :; do :; done; }
burn & busy1=$!
burn & busy2=$!
trap 'kill "$busy1" "$busy2" 2>/dev/null || true' EXIT

declare -A failures=()
logs=$(mktemp -d)
for ((round = 1; round <= rounds; ++round)); do
  for suite in plain sanitizers; do
    if [ "$suite" = plain ]; then dir=$VELOTAR_BUILD; else dir=$VELOTAR_BUILD_ASAN; fi
    failed=$dir/Testing/Temporary/LastTestsFailed.log
    rm -f "$failed"
    log=$logs/$suite-$round.log
    echo "== round $round/$rounds: $suite suite"
    if [ "$suite" = plain ]; then
      ctest --test-dir "$dir" --output-on-failure -j "$VELOTAR_CTEST_JOBS" >"$log" 2>&1 || true
    else
      velotar_ctest_asan --output-on-failure -j "$VELOTAR_CTEST_JOBS" >"$log" 2>&1 || true
    fi
    tail -n 1 "$log"
    # ctest lists each failed test there as "number:name".
    if [ -f "$failed" ]; then
      while IFS= read -r entry; do
        name="$suite: ${entry#*:}"
        failures[$name]=$((${failures[$name]:-0} + 1))
        echo "   failed: ${entry#*:}"
      done <"$failed"
    fi
  done
done

echo
if [ ${#failures[@]} -eq 0 ]; then
  echo "No test failed in $rounds rounds of both suites."
  rm -rf "$logs"
  exit 0
fi
echo "Failed tests over $rounds rounds (full output in $logs):"
for name in "${!failures[@]}"; do
  printf '%4d  %s\n' "${failures[$name]}" "$name"
done | sort -k2
exit 1
