#!/usr/bin/env bash
# Runs a command on a desktop of its own: a virtual X screen (Xvfb) with a real window
# manager (openbox), optionally with the accessibility bus a screen reader listens on, and
# Qt drawing on that screen (xcb) rather than off screen. Everything it starts is stopped
# when the command ends, whatever the command's outcome.
#
#   run-under-wm.sh [--screen WIDTHxHEIGHT] [--accessibility] [--] command [args...]
#
# The command's exit status is the script's; 77 when the desktop could not be set up.
set -uo pipefail

screen=1280x1024
accessibility=0
while (($#)); do
  case "$1" in
  --screen)
    screen=$2
    shift 2
    ;;
  --accessibility)
    accessibility=1
    shift
    ;;
  --)
    shift
    break
    ;;
  *) break ;;
  esac
done
if (($# == 0)); then
  echo "usage: $0 [--screen WIDTHxHEIGHT] [--accessibility] [--] command [args...]" >&2
  exit 2
fi

for tool in Xvfb openbox xprop; do
  if ! command -v "$tool" >/dev/null; then
    echo "run-under-wm: $tool is not installed (scripts/install-deps.sh --test)" >&2
    exit 77
  fi
done

scratch=$(mktemp -d "${TMPDIR:-/tmp}/corvanti-desktop.XXXXXX")
pids=()
cleanup() {
  # Stops only what this script started, the newest first.
  local i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill "${pids[i]}" 2>/dev/null
  done
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    wait "${pids[i]}" 2>/dev/null
  done
  rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 143' TERM INT

# Xvfb picks a free display number itself and writes it, once it accepts clients.
Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp -noreset \
  3>"$scratch/display" >"$scratch/xvfb.log" 2>&1 &
pids+=($!)
display=
for ((tries = 0; tries < 400; tries++)); do
  display=$(head -n 1 "$scratch/display" 2>/dev/null)
  [[ -n "$display" ]] && break
  sleep 0.05
done
if [[ -z "$display" ]]; then
  echo "run-under-wm: Xvfb did not start" >&2
  cat "$scratch/xvfb.log" >&2
  exit 77
fi
export DISPLAY=":$display"
unset WAYLAND_DISPLAY

# openbox with its own home, so that no user configuration or session takes part.
mkdir -p "$scratch/home" "$scratch/config" "$scratch/cache" "$scratch/runtime"
chmod 700 "$scratch/runtime"
export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config" XDG_CACHE_HOME="$scratch/cache"
export XDG_RUNTIME_DIR="$scratch/runtime"
openbox --sm-disable >"$scratch/openbox.log" 2>&1 &
pids+=($!)
# The window manager is in charge once it has announced itself on the root window.
for ((tries = 0; tries < 200; tries++)); do
  if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
    break
  fi
  sleep 0.05
done
if ((tries == 200)); then
  echo "run-under-wm: openbox did not start" >&2
  cat "$scratch/openbox.log" >&2
  exit 77
fi

export QT_QPA_PLATFORM=xcb
if ((accessibility)); then
  if ! command -v dbus-run-session >/dev/null || [[ ! -x /usr/libexec/at-spi-bus-launcher ]]; then
    echo "run-under-wm: the accessibility bus is not installed (at-spi2-core)" >&2
    exit 77
  fi
  # A session bus of its own, on which the accessibility bus is started at once and Qt
  # speaks to it as it would to a screen reader's.
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
  dbus-run-session -- bash -c '
    /usr/libexec/at-spi-bus-launcher --launch-immediately &
    launcher=$!
    "$@"
    status=$?
    kill $launcher 2>/dev/null
    wait $launcher 2>/dev/null
    exit $status' run-under-wm "$@" &
else
  "$@" &
fi
pids+=($!)
wait "${pids[-1]}"
status=$?
unset 'pids[-1]'
exit $status
