#!/usr/bin/env bash
# Checks that the C++ files git tracks under src/, tests/ and bench/ are formatted with
# the repository's .clang-format; lists the files that are not and fails.
# Usage: scripts/check-format.sh            (clang-format -i <file> mends one)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
format=${CLANG_FORMAT:-clang-format}
if ! command -v "$format" >/dev/null; then
    echo "check-format: $format is not installed" >&2
    exit 2
fi

# clang-format names every file that differs in its "code should be clang-formatted" errors.
unformatted=$(git ls-files -z -- 'src/*.h' 'src/*.cpp' 'tests/*.h' 'tests/*.cpp' 'bench/*.h' \
        'bench/*.cpp' 'src/platform/qtpromise/QtPromise/QtPromise' |
    { xargs -0 -n 100 "$format" --style=file --dry-run --Werror 2>&1 >/dev/null || true; } |
    sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' | sort -u)

if [ -n "$unformatted" ]; then
    echo "Not formatted with .clang-format (clang-format -i <file>):" >&2
    sed 's/^/  /' <<<"$unformatted" >&2
    exit 1
fi
echo "check-format: every file is formatted"
