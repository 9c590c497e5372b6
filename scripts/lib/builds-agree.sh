# What scripts/wasm-check and scripts/windows-check share: the two build
# folders from the command line, a scratch folder for the cases, the
# failures counted, the folders' files compared byte for byte and the stock
# files the cases start from. Sourced after setting `script` to the calling
# script's name and `otherBuild` to the name of the build it compares with
# Linux (for the usage line):
#
#   builds "$@" PROGRAM...   sets linux and other to the two build folders and
#                            checks that the other one holds the programs
#   ...  new_case NAME SETUP SIDE, fail MESSAGE, same_files NAME CASE SIDE,
#        and the setups sample FOLDER and largest FOLDER
#   verdict "Linux and Windows builds agree"

builds() {
  if [ $# -lt 2 ]; then
    echo "usage: scripts/$script LINUX-BUILD $otherBuild" >&2
    exit 2
  fi
  linux=$(cd "$1" && pwd)
  other=$(cd "$2" && pwd)
  shift 2
  local program
  for program in "$linux/wtr3to35" "$linux/wtrdump" "${@/#/$other/}"; do
    [ -f "$program" ] || { echo "missing: $program" >&2; exit 2; }
  done
  if [ ! -x "$linux/wtr_make_bench_file" ]; then
    echo "missing: $linux/wtr_make_bench_file (built with the tests)" >&2
    exit 2
  fi
  work=$(mktemp -d "${TMPDIR:-/tmp}/wtr3to35-$script-XXXXXX")
  trap 'rm -rf "$work"' EXIT
  failures=0
}

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# new_case NAME SETUP SIDE: makes the folders linux/ and SIDE/ of the case
# NAME in the scratch folder, SETUP fills the first and the second gets a
# copy; prints the case's folder.
new_case() {
  local case=$work/$1
  mkdir -p "$case/linux" "$case/$3"
  "$2" "$case/linux"
  cp -a "$case/linux/." "$case/$3/"
  echo "$case"
}

# same_files NAME CASE SIDE: the folders CASE/linux and CASE/SIDE hold the
# same files, each the same byte for byte.
same_files() {
  local name=$1 linuxFolder=$2/linux otherFolder=$2/$3
  if ! diff <(cd "$linuxFolder" && ls -A) <(cd "$otherFolder" && ls -A) \
    >/dev/null; then
    fail "$name: the folders hold different files:" \
      "$(cd "$linuxFolder" && ls -A | tr '\n' ' ') /" \
      "$(cd "$otherFolder" && ls -A | tr '\n' ' ')"
  fi
  local file
  for file in "$linuxFolder"/*; do
    file=$(basename "$file")
    cmp -s "$linuxFolder/$file" "$otherFolder/$file" ||
      fail "$name: $file differs"
  done
}

# The stock files of the cases, each written into the folder given.
sample() {
  cp "$top/sample/BEISPIEL.IDX" "$top/sample/BEISPIEL.WTR" \
    "$top/sample/WTR.CFG" "$1/"
}
largest() {
  "$linux/wtr_make_bench_file" "$1" max
  cp "$top/sample/WTR.CFG" "$1/"
}

verdict() {
  if [ "$failures" -gt 0 ]; then
    echo "$script: $failures differences (files kept in $work)"
    trap - EXIT
    exit 1
  fi
  echo "$script: $1"
}
