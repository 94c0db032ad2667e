# Sourced by the benchmarks. start_private_display WORK: starts a private X server, its display
# number written to WORK/display, sets xvfb_pid for the caller to stop it, and exports DISPLAY
# (and silent audio) for the programs started after it.
start_private_display() {
  Xvfb -displayfd 1 -noreset -nolisten tcp -screen 0 1280x1024x24 >"$1/display" 2>/dev/null &
  xvfb_pid=$!
  local i
  for ((i = 0; i < 100; i++)); do
    [[ -s $1/display ]] && break
    sleep 0.1
  done
  export DISPLAY=":$(head -n1 "$1/display")" SDL_AUDIODRIVER=dummy
}
