# Times the stages of a script, sourced by it:
#
#   stage "build and test"    ends the stage before (if any) and starts this one
#   stage_end                 ends the last one
#
# Each stage prints its wall time and the processor time (user + system) of
# the programs it ran and waited for; a program that outlives its caller (a
# wineserver) is not counted. When WTR_STAGE_LOG names a file, each stage
# adds a line to it: the summary of .ci/run, which gathers the stages of
# the scripts it calls.

wtr_stage=""

# The processor time of the finished children of this shell so far, in
# clock ticks (hundredths of a second on Linux): the fields cutime and
# cstime of /proc/PID/stat, after the program's name in parentheses.
wtr_children_cpu() {
  local stat fields
  stat=$(</proc/$$/stat)
  read -ra fields <<<"${stat##*) }"
  echo $((fields[13] + fields[14]))
}

stage_end() {
  [ -n "$wtr_stage" ] || return 0
  local wall=$((SECONDS - wtr_stage_wall)) cpu
  cpu=$(($(wtr_children_cpu) - wtr_stage_cpu))
  local line
  line=$(printf '%5d s wall %7d.%02d s CPU  %s' "$wall" $((cpu / 100)) \
    $((cpu % 100)) "$wtr_stage")
  echo "== took $line"
  [ -z "${WTR_STAGE_LOG:-}" ] || echo "$line" >>"$WTR_STAGE_LOG"
  wtr_stage=""
}

stage() {
  stage_end
  wtr_stage=$1
  wtr_stage_wall=$SECONDS
  wtr_stage_cpu=$(wtr_children_cpu)
  echo "== $1"
}
