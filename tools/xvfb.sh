# Sourced by tools that drive the real client under a virtual X screen.
# Needs $tmp (a scratch folder) and the array pids (killed by the caller's trap).

wait_for() {  # wait_for SECONDS COMMAND...: true once COMMAND succeeds
  local until=$((SECONDS + $1)); shift
  until "$@"; do
    ((SECONDS < until)) || return 1
    sleep 0.2
  done
}

# start_xvfb NAME: a 1280x720 screen on a display Xvfb picks itself
# (-displayfd), so two tools started in the same second never share one.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$tmp/display" >"$tmp/xvfb.log" 2>&1 &
  pids+=($!)
  wait_for 10 grep -q '[0-9]' "$tmp/display" || { echo "$1: Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$(tr -dc 0-9 <"$tmp/display")"
}
