# Runs the program on an X server of its own, for scripts that look at the real window. Sourced.
#   x_session_start [WIDTHxHEIGHT]      a private Xvfb and runtime folder; stopped on exit
#   x_session_run_program FOLDER PROGRAM  the program in FOLDER, inside a D-Bus session of its own
#   x_session_wait_window PATTERN [TRIES] prints the first visible window whose name matches
#   x_session_report                    what a failed wait saw: the visible windows, and
#                                       whether the program runs, with what it wrote
# The main window's caption starts with this text:
x_session_main_caption='Ruvuv edi Zirireva Vovedod'

x_session_dir=""
x_session_xvfb=""
x_session_bus=""

x_session_stop() {
  # Stopping the program ends its bus session, which stops its bus daemon.
  if [ -n "$x_session_dir" ] && [ -s "$x_session_dir/pid" ]; then
    kill "$(cat "$x_session_dir/pid")" 2>/dev/null || true
  fi
  if [ -n "$x_session_bus" ]; then wait "$x_session_bus" 2>/dev/null || true; fi
  if [ -n "$x_session_xvfb" ]; then
    kill "$x_session_xvfb" 2>/dev/null || true
    wait "$x_session_xvfb" 2>/dev/null || true
  fi
  if [ -n "$x_session_dir" ]; then rm -rf "$x_session_dir"; fi
  x_session_dir="" x_session_xvfb="" x_session_bus=""
}

x_session_start() {
  local size="${1:-1280x1024}" n
  x_session_dir="$(mktemp -d)"
  trap x_session_stop EXIT
  # An explicit display number, away from the usual ones. With -displayfd the server makes its
  # socket before it takes its lock, so a server that loses the race for a number removes the
  # winner's socket; with a number of its own it takes the lock first. A number whose server does
  # not answer is given up for another.
  for _ in $(seq 30); do
    n=$((RANDOM % 500 + 200))
    if [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; then continue; fi
    # -noreset: by default the server resets when its last client leaves, and the program,
    # connecting just after the probe below has left, could find it resetting and give up.
    Xvfb ":$n" -screen 0 "${size}x24" -nolisten tcp -noreset >"$x_session_dir/xvfb.log" 2>&1 &
    x_session_xvfb=$!
    for _ in $(seq 100); do
      kill -0 "$x_session_xvfb" 2>/dev/null || break
      DISPLAY=":$n" xdpyinfo >/dev/null 2>&1 && break
      sleep 0.1
    done
    if kill -0 "$x_session_xvfb" 2>/dev/null && DISPLAY=":$n" xdpyinfo >/dev/null 2>&1; then
      export DISPLAY=":$n"
      export XDG_RUNTIME_DIR="$x_session_dir/runtime"
      mkdir -m 700 "$XDG_RUNTIME_DIR"
      return 0
    fi
    kill "$x_session_xvfb" 2>/dev/null || true
    wait "$x_session_xvfb" 2>/dev/null || true
    x_session_xvfb=""
  done
  echo "Xvfb did not start:" >&2
  cat "$x_session_dir/xvfb.log" >&2
  return 1
}

x_session_run_program() {
  local folder="$1" program
  program="$(realpath "$2")"
  (cd "$folder" && exec dbus-run-session -- sh -c 'echo $$ > "$1"; exec "$2"' program \
    "$x_session_dir/pid" "$program") >"$x_session_dir/program.log" 2>&1 &
  x_session_bus=$!
}

x_session_wait_window() {
  local pattern="$1" tries="${2:-150}" window=""
  for _ in $(seq "$tries"); do
    window="$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -n 1 || true)"
    if [ -n "$window" ]; then
      echo "$window"
      return 0
    fi
    sleep 0.1
  done
  return 1
}

x_session_report() {
  echo "visible windows:"
  local window
  for window in $(xdotool search --onlyvisible --name '.' 2>/dev/null || true); do
    echo "  $(xdotool getwindowname "$window" 2>/dev/null || true)"
  done
  if [ -s "$x_session_dir/pid" ] && kill -0 "$(cat "$x_session_dir/pid")" 2>/dev/null; then
    echo "the program is running"
  else
    echo "the program is not running"
  fi
  echo "what it wrote:"
  tail -n 40 "$x_session_dir/program.log" 2>/dev/null || true
}
