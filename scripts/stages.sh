# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the stages of a test command one after the other, each in a shell of
# its own that stops at its first failing command, and times each: the wall
# clock, and the CPU time (user + system) of everything it ran and waited for.
# A failed stage does not stop the ones after it; the summary at the end has
# one line per stage and says which passed. Sourced by test.sh.
#
#   zarn_stage "NAME" COMMAND [ARG...]   runs one stage
#   zarn_stage_summary                   prints the summary; its status is 0 when every stage passed

zarn_stage_names=()
zarn_stage_results=()
zarn_stage_walls=()
zarn_stage_cpus=()
zarn_stage_cpu_file=$(mktemp)
trap 'rm -f "$zarn_stage_cpu_file"' EXIT

# Seconds of CPU used so far by the finished children of this shell, into zarn_cpu.
# `times` runs in this shell, not in a command substitution, which would report its own.
zarn_cpu_now() {
  times >"$zarn_stage_cpu_file"
  zarn_cpu=$(awk 'NR == 2 { split($1, u, /[ms]/); split($2, s, /[ms]/); printf "%d", u[1] * 60 + u[2] + s[1] * 60 + s[2] + 0.5 }' \
    "$zarn_stage_cpu_file")
}

zarn_duration() {
  local seconds=$1
  if [ "$seconds" -ge 60 ]; then
    printf '%dm%02ds' $((seconds / 60)) $((seconds % 60))
  else
    printf '%ds' "$seconds"
  fi
}

zarn_stage() {
  local name=$1
  shift
  echo "== $name"
  local started=$SECONDS status cpu_before
  zarn_cpu_now
  cpu_before=$zarn_cpu
  (
    set -e
    "$@"
  )
  status=$?
  zarn_cpu_now
  local wall=$((SECONDS - started)) cpu=$((zarn_cpu - cpu_before)) result=passed
  [ "$status" -eq 0 ] || result="failed (status $status)"
  zarn_stage_names+=("$name")
  zarn_stage_results+=("$result")
  zarn_stage_walls+=("$wall")
  zarn_stage_cpus+=("$cpu")
  echo "== $name: $result in $(zarn_duration "$wall") (CPU $(zarn_duration "$cpu"))"
  return 0
}

zarn_stage_summary() {
  local i failed=0 wall=0 cpu=0
  echo
  echo "== Summary"
  for i in "${!zarn_stage_names[@]}"; do
    printf '%-22s %-20s %8s  (CPU %s)\n' "${zarn_stage_names[$i]}" "${zarn_stage_results[$i]}" \
      "$(zarn_duration "${zarn_stage_walls[$i]}")" "$(zarn_duration "${zarn_stage_cpus[$i]}")"
    [ "${zarn_stage_results[$i]}" = passed ] || failed=$((failed + 1))
    wall=$((wall + zarn_stage_walls[i]))
    cpu=$((cpu + zarn_stage_cpus[i]))
  done
  local verdict="all ${#zarn_stage_names[@]} passed"
  [ "$failed" -eq 0 ] || verdict="$failed of ${#zarn_stage_names[@]} failed"
  printf '%-22s %-20s %8s  (CPU %s)\n' "all stages" "$verdict" "$(zarn_duration "$wall")" "$(zarn_duration "$cpu")"
  [ "$failed" -eq 0 ]
}
