# Installs the Debian packages a script needs and this machine lacks.
# Sourced by the scripts:
#
#   need_command cmake cmake           the package when the command is missing
#   need_command "wine64 wine" wine64  ... when none of the commands is there
#   need_file libgtest-dev /usr/include/gtest/gtest.h
#                                      ... when no file matches (a glob)
#   need_package googletest            ... when dpkg has not installed it
#   install_missing                    installs all of them in one step

wtr_missing=()

need_command() {
  local name
  for name in $1; do
    command -v "$name" >/dev/null && return 0
  done
  wtr_missing+=("$2")
}

need_file() {
  compgen -G "$2" >/dev/null || wtr_missing+=("$1")
}

need_package() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "ok installed" ||
    wtr_missing+=("$1")
}

# The package lists are fetched once a run: a script that another one calls
# finds WTR_APT_UPDATED set.
install_missing() {
  [ ${#wtr_missing[@]} -gt 0 ] || return 0
  echo "installing: ${wtr_missing[*]}"
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  if [ -z "${WTR_APT_UPDATED:-}" ]; then
    $sudo apt-get update -q
    export WTR_APT_UPDATED=1
  fi
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q \
    "${wtr_missing[@]}"
  wtr_missing=()
}
