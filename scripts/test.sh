#!/usr/bin/env bash
# Sets up the machine, builds everything and runs every test:
#   native unit tests of src/core (sanitizers), Windows tests under Wine,
#   end-to-end tests of the real Mivra.exe on Xvfb, and each fuzz target for
#   a short fixed time. Exits non-zero on any failure.
#   MIVRA_FUZZ_SECONDS   time per fuzz target (default 15)
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

"$root/scripts/setup.sh" || exit 1
"$root/scripts/build.sh" native fuzz win || exit 1

export MIVRA_BUILD=${MIVRA_BUILD:-$root/build}
# Tests always get an X server of their own: nothing on the user's screen
# can disturb them, and they disturb nothing.
MIVRA_FORCE_XVFB=1 source "$root/scripts/display.sh"
"$root/scripts/wine-prefix.sh" || exit 1
source "$root/scripts/wine-env.sh"

passed=0
failed=0
skipped=0
failures=()

# Counts each case once: a GoogleTest case or an end-to-end case skipped
# inside a test program that ctest saw pass is skipped, not passed.
count_ctest() {  # name, JUnit report of the run
  local counts
  if ! counts=$(python3 "$root/scripts/count-results.py" "$2" 2>&1); then
    failed=$((failed + 1)); failures+=("$1: no report from ctest ($counts)"); return
  fi
  local p f s line
  read -r p f s <<<"$(head -n1 <<<"$counts")"
  passed=$((passed + p)); failed=$((failed + f)); skipped=$((skipped + s))
  while IFS= read -r line; do
    [ -n "$line" ] && failures+=("$1 $line")
  done < <(tail -n +2 <<<"$counts")
}

run_ctest() {  # name, build folder
  local log="$MIVRA_BUILD/$1-ctest.log" report="$MIVRA_BUILD/$1-ctest.xml"
  echo "== $1 tests"
  rm -f "$report"
  # The report keeps every test's whole output: the cases are counted from it.
  ctest --test-dir "$2" --output-on-failure --timeout 600 --output-junit "$report" \
    --test-output-size-passed 16000000 --test-output-size-failed 16000000 </dev/null 2>&1 | tee "$log"
  count_ctest "$1" "$report"
}

run_ctest native "$MIVRA_BUILD/native"
run_ctest windows "$MIVRA_BUILD/win"

echo "== fuzz targets (${MIVRA_FUZZ_SECONDS:-15} s each)"
corpus_root="$MIVRA_BUILD/fuzz-corpus"
# Every target fuzz/CMakeLists.txt makes (one per fuzz_<name>.cpp) must
# have been built: a missing one is a failure, not a target left out.
for source in "$root"/fuzz/fuzz_*.cpp; do
  name=$(basename "$source" .cpp)
  fuzzer="$MIVRA_BUILD/fuzz/fuzz/$name"
  if [ ! -x "$fuzzer" ]; then
    echo "fuzz $name: FAILED (no executable $fuzzer)"
    failed=$((failed + 1)); failures+=("fuzz $name: not built")
    continue
  fi
  mkdir -p "$corpus_root/$name"
  seeds=()
  [ -d "$root/fuzz/corpus/$name" ] && seeds=("$root/fuzz/corpus/$name")
  log="$MIVRA_BUILD/$name.log"
  # Inputs up to 64 KB, so that a cost that grows faster than the input shows
  # as a per-input time-out.
  if (cd "$MIVRA_BUILD" && ASAN_OPTIONS=detect_leaks=1 "$fuzzer" -max_total_time="${MIVRA_FUZZ_SECONDS:-15}" \
        -max_len=65536 -timeout=10 -rss_limit_mb=2048 -print_final_stats=0 "$corpus_root/$name" "${seeds[@]}" \
        >"$log" 2>&1); then
    echo "fuzz $name: ok ($(grep -Eo '#[0-9]+' "$log" | tail -n1 | tr -d '#') runs)"
    passed=$((passed + 1))
  else
    echo "fuzz $name: FAILED"; tail -n 40 "$log"
    failed=$((failed + 1)); failures+=("fuzz $name")
  fi
done

# Leave no Wine process behind: the next run starts its server afresh.
"$WINESERVER" -k 2>/dev/null || true

echo
for f in "${failures[@]}"; do echo "failed: $f"; done
echo "$passed passed, $failed failed, $skipped skipped"
[ "$failed" -eq 0 ]
