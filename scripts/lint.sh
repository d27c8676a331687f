#!/usr/bin/env bash
# Checks the C++ sources: their layout against .clang-format, and clang-tidy's checks (.clang-tidy)
# over every file of the default preset's compile database, the fuzzers with the fuzz preset's
# and the browser's side with the browser build's, in parallel. Prints each finding as
# file:line:col: message [check] and fails if there is one.
#   bash scripts/lint.sh                  both
#   bash scripts/lint.sh format [FILE...] the layout only (of those files only, when given)
#   bash scripts/lint.sh tidy [FILE...]   clang-tidy only (of those files only, when given)
#   bash scripts/lint.sh changed          both, of the C++ files changed since this branch left main
#                                         (committed or not, and new files git does not ignore)
# A file outside every compile database (a header) is tidied as itself, with the commands of a
# neighbour. LINT_JOBS sets how many clang-tidy run side by side (default: every core); LINT_BASE
# the branch `changed` compares with (default: main).
set -euo pipefail
cd "$(dirname "$0")/.."
usage() {
    echo "usage: bash scripts/lint.sh [all|format [FILE...]|tidy [FILE...]|changed]" >&2
    exit 2
}
what=${1:-all}
[ $# -eq 0 ] || shift
selected=()
case "$what" in
all) [ $# -eq 0 ] || usage ;;
format | tidy)
    for file in "$@"; do
        [ -f "$file" ] || {
            echo "lint: no file $file" >&2
            exit 2
        }
        case $file in
        *.cpp | *.h) ;;
        *)
            echo "lint: $file is not a C++ file" >&2
            exit 2
            ;;
        esac
        selected+=("$(realpath --relative-to=. "$file")")
    done
    ;;
changed)
    [ $# -eq 0 ] || usage
    base=$(git merge-base HEAD "${LINT_BASE:-main}")
    mapfile -t selected < <({
        git diff --name-only --diff-filter=d "$base"
        git ls-files --others --exclude-standard
    } | grep -E '^(src|tests|bench|fuzz|tools)/.*\.(cpp|h)$' | sort -u || true)
    if [ ${#selected[@]} -eq 0 ]; then
        echo "lint: no C++ file changed since $(git rev-parse --short "$base")"
        exit 0
    fi
    echo "lint: ${#selected[@]} changed file(s) since $(git rev-parse --short "$base")"
    what=all
    ;;
*) usage ;;
esac
bash scripts/setup.sh
failed=0

if [ "$what" != tidy ]; then
    start=$SECONDS
    # Every C++ file of the project, the browser-only ones and the fuzzers included.
    findings=$({ if [ ${#selected[@]} -gt 0 ]; then printf '%s\n' "${selected[@]}"; else
        find src tests bench fuzz tools -name '*.cpp' -o -name '*.h' | sort; fi; } |
        xargs clang-format --dry-run -Werror 2>&1 | grep -E '^[^ ].*: error: ' || true)
    if [ -n "$findings" ]; then
        echo "$findings"
        echo "lint: $(echo "$findings" | cut -d: -f1 | sort -u | wc -l) file(s) not laid out as .clang-format" \
            "says; fix with: clang-format -i FILE"
        failed=1
    else
        echo "lint: clang-format clean ($((SECONDS - start)) s)"
    fi
fi

# The browser's side, from the browser build's compile commands: the files only it compiles, those
# with a branch of their own for it, and for a header with such a branch the files that include it.
browser_files() {
    local browser desktop file
    browser=$(jq -r '.[].file' build/web/compile_commands.json | sort -u | grep "^$root/src/")
    desktop=$(jq -r '.[].file' build/default/compile_commands.json | sort -u)
    {
        comm -23 <(echo "$browser") <(echo "$desktop")
        for file in $(grep -rlw __EMSCRIPTEN__ src); do
            case $file in
            *.cpp) echo "$root/$file" ;;
            *) echo "$browser" | xargs grep -lF "#include \"${file#src/}\"" || true ;;
            esac
        done
    } | sort -u
}

# The lines "BUILD FILE" of the chosen files (all of them when none was chosen); a chosen file that
# no build compiles is tidied with the default preset's commands (the fuzz preset's under fuzz/).
only_selected() {
    if [ ${#selected[@]} -eq 0 ]; then
        cat
        return
    fi
    local lines file
    lines=$(awk 'NR == FNR { chosen[$0] = 1; next } $2 in chosen' <(printf '%s\n' "${selected[@]/#/$root/}") -)
    [ -z "$lines" ] || echo "$lines"
    for file in "${selected[@]}"; do
        cut -d' ' -f2 <<<"$lines" | grep -qxF "$root/$file" && continue
        case $file in
        fuzz/*) echo "build/fuzz $root/$file" ;;
        *) echo "build/default $root/$file" ;;
        esac
    done
}

if [ "$what" != format ]; then
    start=$SECONDS
    root=$(pwd)
    # Each file with the commands of a build that compiles it: the default preset's, the fuzz
    # preset's for the fuzzers, the browser build's (scripts/web.sh) for the browser's side.
    cmake --preset default >/dev/null
    cmake --preset fuzz >/dev/null
    bash scripts/web.sh configure
    # clang-tidy parses a file as the browser build's compiler does with the target and system
    # headers that em++ adds to its commands (without its code generator's -mllvm options).
    browser_args=$(em++ --cflags | tr ' ' '\n' | sed '/^-mllvm$/,+1d' | sed 's/^/--extra-arg=/' | tr '\n' ' ')
    logs=$(mktemp -d)
    trap 'rm -rf "$logs"' EXIT
    # One log per build and file; a file whose clang-tidy fails without a finding (a crash, a file
    # that does not compile) shows its whole log below.
    {
        jq -r '.[].file' build/default/compile_commands.json | sort -u | grep "^$root/" | sed 's|^|build/default |'
        jq -r '.[].file' build/fuzz/compile_commands.json | sort -u | grep "^$root/fuzz/" | sed 's|^|build/fuzz |'
        browser_files | sed 's|^|build/web |'
    } | only_selected | LOGS=$logs BROWSER_ARGS=$browser_args xargs -P "${LINT_JOBS:-$(nproc)}" -L1 bash -c '
            log="$LOGS/$(echo "$1 $2" | tr "/ " _-).log"
            args=()
            [ "$1" != build/web ] || read -ra args <<<"$BROWSER_ARGS"
            clang-tidy -p "$1" "${args[@]}" --quiet "$2" >"$log" 2>&1 || mv "$log" "$log.failed"' _
    # A header's finding shows once for every file that includes it: each once, with paths from here.
    findings=$(cat "$logs"/* /dev/null | grep -E '^/.*:[0-9]+:[0-9]+: (warning|error): ' |
        sed -e "s|^$root/||" -e 's/,-warnings-as-errors\]$/]/' | sort -u || true)
    tidy_failed=0
    crashed=$(grep -LE '^/.*:[0-9]+:[0-9]+: (warning|error): ' "$logs"/*.failed 2>/dev/null || true)
    if [ -n "$findings" ]; then
        echo "$findings"
        echo "lint: $(echo "$findings" | wc -l) clang-tidy finding(s); clang-tidy -p build/default FILE" \
            "shows each in its context (a fuzzer's: -p build/fuzz; the browser's side: -p build/web $browser_args)"
        tidy_failed=1
    fi
    if [ -n "$crashed" ]; then
        cat $crashed
        echo "lint: clang-tidy failed without a finding on the files above"
        tidy_failed=1
    fi
    [ $tidy_failed -eq 0 ] || failed=1
    [ $tidy_failed -ne 0 ] || echo "lint: clang-tidy clean over $(ls "$logs" | wc -l) files ($((SECONDS - start)) s)"
fi
exit $failed
