# The Wine prefix that scripts/test-windows.sh, scripts/display-perf.sh
# --windows and tests/packages/test-windows-packages.sh run Windows programs
# in, made and started one way. Source it, then:
#
#   wine_prefix_start PREFIX LOGDIR
#       exports WINEPREFIX and Wine's settings, makes the prefix when it has
#       none yet (64-bit, no window manager), and starts a persistent
#       wineserver for it. The first program after it starts Wine's desktop
#       process on the DISPLAY it has (none: Wine's null graphics driver),
#       and every later program of that wineserver gets the same driver:
#       run `wineboot` with the display the programs are meant for.
#   wine_prefix_restart LOGDIR
#       ends the wineserver and starts a new one, for programs that need
#       another display than those before them.
#   wine_prefix_stop
#       ends the wineserver (for a trap on EXIT).
#   wine_prefix_environment PREFIX
#       only exports WINEPREFIX and Wine's settings (wine_prefix_start does
#       too), for a script that needs them before it starts the prefix.
#
# Wine's processes keep open whatever output they inherit: their output goes
# to log files in LOGDIR, never into a pipe that someone waits on.

# Wine's settings for the prefix, exported for every program run after.
wine_prefix_environment() {
    export WINEPREFIX="$1"
    export WINEARCH=win64
    export WINEDEBUG="${WINEDEBUG:--all}"
    # No .NET or Gecko prompts, which the programs do not need; no menu
    # entries or icons of the host's own made for shortcuts in the prefix.
    export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
}

wine_prefix_start() {
    local prefix="$1" logs="$2"
    wine_prefix_environment "$prefix"
    mkdir -p "$logs" "$WINEPREFIX"
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        echo "Making the Wine prefix $WINEPREFIX"
        # Without a display, in a wineserver that ends with it. On a display,
        # wineboot shows its own windows there while it works (a box saying
        # that the configuration is being updated, and one of rundll32's),
        # among the windows a test or a measurement looks at; and the desktop
        # process it starts would hold Wine's X11 driver on that display for
        # every later program of a persistent wineserver, so that programs
        # meant to run without a display (the cross-built tests) would open
        # their windows there.
        if ! DISPLAY="" WAYLAND_DISPLAY="" wineboot --init >"$logs/wineboot.log" 2>&1; then
            cat "$logs/wineboot.log" >&2
            echo "wine-prefix: wineboot --init failed" >&2
            return 1
        fi
        # Without a window manager, Wine's windows go straight to the X
        # server; a managed window takes two seconds to close.
        if ! DISPLAY="" WAYLAND_DISPLAY="" wine reg add 'HKCU\Software\Wine\X11 Driver' \
                /v Managed /d N /f >"$logs/reg.log" 2>&1; then
            cat "$logs/reg.log" >&2
            echo "wine-prefix: the registry setting failed" >&2
            return 1
        fi
        wineserver -w
    fi
    wineserver -p >>"$logs/wineserver.log" 2>&1
}

wine_prefix_restart() {
    local logs="$1"
    wineserver -k >/dev/null 2>&1 || true
    wineserver -w
    wineserver -p >>"$logs/wineserver.log" 2>&1
}

wine_prefix_stop() {
    # Only ours: without WINEPREFIX, wineserver would end that of ~/.wine.
    if [ -n "${WINEPREFIX:-}" ]; then
        wineserver -k >/dev/null 2>&1 || true
    fi
}
