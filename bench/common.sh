# Sourced by the benchmark scripts once they have set `build`: names the two programs they
# compare, stops early when either is not built, and gives them a display and a silent audio
# driver (a private Xvfb unless DISPLAY is already set).
game="$build/app/fellwood"
minimal="$build/bench/bench_minimal_window"
for program in "$game" "$minimal"; do
  [ -x "$program" ] || { echo "missing $program: build $build first" >&2; exit 1; }
done

if [ -z "${DISPLAY:-}" ]; then
  exec 3< <(exec Xvfb -displayfd 1 -screen 0 1024x1400x24 -nolisten tcp 2>/dev/null)
  # A process substitution is no job of the shell's, so its pid is kept to stop it at the end.
  xvfb=$!
  read -r number <&3
  export DISPLAY=":$number"
  trap 'kill "$xvfb" 2>/dev/null || true' EXIT
fi
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
