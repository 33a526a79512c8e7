#!/usr/bin/env bash
# Runs every fuzzer of a clang build for a while: fuzz/run.sh BUILD_DIR SECONDS.
# Each starts from its seeds (and, for the PCX reader, the files of other
# programs in $PCXPAINT_PCX_CORPUS, by default ../shared/pcx-corpus) and keeps what it learns in
# BUILD_DIR/fuzz-corpus/<target>; a crash leaves its input in
# BUILD_DIR/fuzz-artifacts/ and fails the run. A crashing input belongs in
# fuzz/regressions/<target>/, named after the fault, once mended.
set -euo pipefail
build=$(cd "$1" && pwd)
seconds=${2:-60}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
corpus_pcx="${PCXPAINT_PCX_CORPUS:-$source_dir/../shared/pcx-corpus}"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export PCXPAINT_DATA="$build/run"
status=0
for target in pcx png menu dialog; do
  binary="$build/fuzz/${target}_fuzz"
  [ -x "$binary" ] || { echo "fuzz: $binary is not built" >&2; exit 1; }
  work="$build/fuzz-corpus/$target"
  artifacts="$build/fuzz-artifacts/$target-"
  mkdir -p "$work" "$(dirname "$artifacts")"
  # Absolute paths: the program's targets work in a scratch directory.
  inputs=("$work" "$source_dir/fuzz/seeds/$target")
  [ -d "$source_dir/fuzz/regressions/$target" ] && inputs+=("$source_dir/fuzz/regressions/$target")
  if [ "$target" = pcx ] && [ -d "$corpus_pcx" ]; then inputs+=("$(cd "$corpus_pcx" && pwd)"); fi
  if [ "$target" = pcx ] && [ -d "$build/run/Icons" ]; then inputs+=("$build/run/Icons"); fi
  echo "fuzz: $target for $seconds s"
  log="$build/fuzz-$target.log"
  if "$binary" -max_total_time="$seconds" -max_len=8192 -timeout=20 -rss_limit_mb=3000 \
       -artifact_prefix="$artifacts" -print_final_stats=1 "${inputs[@]}" >"$log" 2>&1; then
    grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -1 || true
  else
    echo "fuzz: $target FAILED; the log is $log, the input in $(dirname "$artifacts")" >&2
    tail -40 "$log" >&2
    status=1
  fi
done
exit $status
