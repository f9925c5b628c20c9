#!/usr/bin/env bash
# Builds the libFuzzer harnesses (clang, address and undefined-behaviour sanitizers) into
# build-fuzz/ and runs them.
#   scripts/fuzz.sh [NAME|all] [SECONDS]     default: all, 60 seconds each
# Seeds come from the test fixtures (fuzz/make-seeds.py) plus fuzz/seeds/NAME; new inputs the
# fuzzer finds go to build-fuzz/corpus/NAME. A crash, a sanitizer report, a leak, a hang past
# the time-out or memory past the limit is a finding: its input is kept in
# build-fuzz/findings/NAME and the script exits 1.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BRIVO_FUZZ_DIR:-$top/build-fuzz}
which=${1:-all}
seconds=${2:-60}
all=(json snapshot brivofile figure expression calculator problem pdf picture)

declare -A max_len=([json]=200000 [snapshot]=200000 [brivofile]=200000 [figure]=65536
                    [expression]=4096 [calculator]=4096 [problem]=32768 [pdf]=65536 [picture]=65536)

if [ "$which" = all ]; then names=("${all[@]}"); else names=("$which"); fi
for name in "${names[@]}"; do
  [ -n "${max_len[$name]:-}" ] || { echo "Không có bộ thử ngẫu nhiên tên '$name' (có: ${all[*]})" >&2; exit 2; }
done

export CCACHE_BASEDIR="$top" CCACHE_NOHASHDIR=1
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/ccache}
if [ ! -f "$build/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S "$top" -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" \
    -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
    -DBRIVO_BUILD_TESTS=OFF -DBRIVO_BUILD_FUZZERS=ON > /dev/null
fi
targets=()
for name in "${names[@]}"; do targets+=("brivo_fuzz_$name"); done
flock /tmp/brivo-build.lock cmake --build "$build" -j2 --target "${targets[@]}"

python3 "$top/fuzz/make-seeds.py" "$top" "$build/seeds" > /dev/null
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$top/fuzz/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
failed=()
for name in "${names[@]}"; do
  corpus="$build/corpus/$name"
  findings="$build/findings/$name"
  mkdir -p "$corpus" "$findings"
  log="$build/fuzz-$name.log"
  echo "== $name: ${seconds} s"
  status=0
  "$build/fuzz/brivo_fuzz_$name" "$corpus" "$build/seeds/$name" \
    -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2560 -max_len="${max_len[$name]}" \
    -artifact_prefix="$findings/" -print_final_stats=1 > "$log" 2>&1 || status=$?
  grep -E '^stat::number_of_executed_units|^Done [0-9]+ runs' "$log" | tail -2 || true
  if [ "$status" -ne 0 ]; then
    echo "!! $name: finding (status $status), input kept in $findings; log: $log"
    grep -E 'ERROR: |runtime error|SUMMARY' "$log" | head -5 || true
    failed+=("$name")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "Thử ngẫu nhiên phát hiện lỗi ở: ${failed[*]}"
  exit 1
fi
echo "Thử ngẫu nhiên: không phát hiện lỗi (${names[*]})"
