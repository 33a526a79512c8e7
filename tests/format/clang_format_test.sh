#!/usr/bin/env bash
# The C++ sources keep the layout of .clang-format: clang-format --dry-run
# -Werror over every .cpp and .h of the repository (those git knows, tracked
# or new; without git, all outside the build trees). `clang-format -i FILE`
# mends a file it names.
set -euo pipefail
cd "${PCXPAINT_SOURCE_DIR:?}"
if ! command -v clang-format >/dev/null; then
  echo "clang-format is not installed (scripts/install-deps.sh installs it)" >&2
  exit 1
fi
files=()
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  while IFS= read -r f; do [ -f "$f" ] && files+=("$f"); done \
    < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h')
else
  while IFS= read -r f; do files+=("$f"); done \
    < <(find . -path './build*' -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) -print)
fi
clang-format --dry-run -Werror "${files[@]}"
echo "clang-format: ${#files[@]} files as .clang-format lays them out"
