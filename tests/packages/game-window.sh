# The game's windows on $DISPLAY, seen through $XWINDOW (tests/packages/
# xwindow.cpp); sourced by the package tests. A test names how it knows the
# game still runs: a command that succeeds while it does.

# Waits for the main window (800 x 584), then checks that three seconds on the
# game still runs and shows the backdrop and the main window alone: an error
# box (data not found) would be a third. Prints the main window's id; on
# failure prints the log file and fails.
expect_game_window() {
  local log="$1"
  shift
  local window windows
  if ! window="$("$XWINDOW" wait 800 584 60)"; then
    cat "$log" >&2
    "$XWINDOW" list >&2
    echo "no 800 x 584 main window" >&2
    return 1
  fi
  sleep 3
  if ! "$@"; then
    cat "$log" >&2
    echo "the game ended by itself" >&2
    return 1
  fi
  windows="$("$XWINDOW" list)"
  if [ "$(echo "$windows" | awk '{print $2 "x" $3}' | sort | tr '\n' ' ')" != "1024x768 800x584 " ]; then
    echo "$windows" >&2
    echo "the windows are not the backdrop and the main window alone (an error box?)" >&2
    return 1
  fi
  echo "$window"
}

# Closes the main window as a window manager's close button does and waits
# up to ten seconds for the game to end.
close_game() {
  local window="$1"
  shift
  "$XWINDOW" close "$window"
  for _ in $(seq 100); do
    "$@" || return 0
    sleep 0.1
  done
  echo "the game did not end when its main window was closed" >&2
  return 1
}
