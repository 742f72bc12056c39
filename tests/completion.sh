#!/usr/bin/env bash
# Bash completion: every option --help prints is offered, and the patterns, presets and fixed
# values are completed from what the program itself lists.
#   completion.sh PROGRAM COMPLETION
set -euo pipefail
program=$1
# shellcheck source=/dev/null
source "$2"
export QT_QPA_PLATFORM=offscreen

complete_line() {  # the words after the program; prints the offers
    COMP_WORDS=("$program" "$@")
    COMP_CWORD=$#
    COMPREPLY=()
    _edgelab
    printf '%s\n' "${COMPREPLY[@]}"
}

fail() { echo "completion: $*" >&2; exit 1; }

offered=$(complete_line "--")
# A one-letter option (--k) Qt prints with one dash: "  -k <K>".
for option in $("$program" --help | grep -oE '^  ((-[a-z], )?--[a-z-]+|-[a-z] )' |
    sed -E 's/^  -([a-z]) $/--\1/' | grep -oE -- '--[a-z-]+'); do
    grep -qx -- "$option" <<<"$offered" || fail "$option is not offered"
done
[[ $(complete_line --preset sc) == scharr ]] || fail "--preset sc gives $(complete_line --preset sc)"
# Read whole, not through grep -q: with pipefail, grep leaving early can fail the writer.
pictures=$(complete_line --picture ch)
grep -qx checkerboard <<<"$pictures" || fail "--picture ch lacks checkerboard"
[[ $(complete_line --export ca) == canny ]] || fail "--export ca"
[[ $(complete_line --worksheet me) == mean ]] || fail "--worksheet me"
[[ $(complete_line --border re | sort | tr '\n' ' ') == "reflect replicate " ]] || fail "--border re"
[[ $(complete_line --lang f) == fa ]] || fail "--lang f"
echo "completion: every option and name offered"
