#!/usr/bin/env bash
# Fetches a source package from the machine's own apt sources without
# changing the machine's apt state, for the SDL2 builds of Windows and the web
# (scripts/sdl2-mingw.sh, scripts/sdl2-web.sh), which source this file.
#
# The source is fetched with `apt-get source` through an apt state of its own
# (lists, cache and source entries in a work folder), so the machine's apt
# state stays as it was; its deb-src entries are the machine's deb entries,
# one-line and deb822 alike. Needs dpkg-dev.
#
#   debian_source_init WORK       the work folder (made by the caller, removed by it)
#   debian_source_installed PKG   the source version of an installed binary package, or nothing
#   debian_source_newest PKG      the newest source version the apt sources offer
#   debian_source_fetch PKG VER   unpacks the source under WORK and prints its folder
#   debian_source_sdl2 ...        builds SDL2 from its source into the cache (below)

debian_source_work=""

debian_source_init() {
    debian_source_work="$1"
    # apt downloads as its unprivileged user when run as root; it must reach the folder.
    chmod 755 "$debian_source_work"
    debian_source_options=(
        -o "Dir::State=$debian_source_work/state"
        -o "Dir::Cache=$debian_source_work/cache"
        -o "Dir::Etc::SourceList=$debian_source_work/etc/sources.list"
        -o "Dir::Etc::SourceParts=$debian_source_work/etc/sources.list.d"
        -o "Dir::State::status=/var/lib/dpkg/status"
    )
}

# The machine's deb entries as deb-src entries, in the formats they came in.
debian_source_derive() {
    local work="$debian_source_work"
    mkdir -p "$work/etc/sources.list.d"
    local one_line=() deb822=() file
    [ -f /etc/apt/sources.list ] && one_line+=(/etc/apt/sources.list)
    for file in /etc/apt/sources.list.d/*.list; do
        [ -f "$file" ] && one_line+=("$file")
    done
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -f "$file" ] && deb822+=("$file")
    done
    : >"$work/etc/sources.list"
    if [ ${#one_line[@]} -gt 0 ]; then
        awk '$1 == "deb" { $1 = "deb-src"; print }' "${one_line[@]}" >"$work/etc/sources.list"
    fi
    local n=0
    for file in "${deb822[@]}"; do
        n=$((n + 1))
        # A stanza whose Types name deb becomes one of type deb-src; comments go.
        awk '
            function flush() {
                if (text != "" && keep) printf "%s\n", text
                text = ""; keep = 0
            }
            /^#/ { next }
            /^[ \t]*$/ { flush(); next }
            tolower($1) == "types:" {
                for (i = 2; i <= NF; i++) if ($i == "deb") keep = 1
                text = text "Types: deb-src\n"
                next
            }
            { text = text $0 "\n" }
            END { flush() }
        ' "$file" >"$work/etc/sources.list.d/derived-$n.sources"
    done
}

# Reads the source indexes once (a mark in the work folder, as the callers
# run these functions in command substitutions).
debian_source_update() {
    local work="$debian_source_work"
    [ -f "$work/updated" ] && return 0
    debian_source_derive
    mkdir -p "$work/state/lists/partial" "$work/cache/archives/partial" "$work/source"
    if [ "$(id -u)" -eq 0 ] && getent passwd _apt >/dev/null; then
        chown _apt "$work/source"
    fi
    # A source without deb-src indexes fails its part of the update; the fetch
    # tells whether the package was found anywhere.
    apt-get "${debian_source_options[@]}" -qq update >"$work/apt-update.log" 2>&1 || true
    : >"$work/updated"
}

debian_source_installed() {
    dpkg-query -W -f='${source:Version}' "$1" 2>/dev/null || true
}

debian_source_newest() {
    debian_source_update
    apt-cache "${debian_source_options[@]}" showsrc "$1" 2>/dev/null |
        awk '/^Version:/ { print $2 }' | sort -V | tail -n1
}

debian_source_fetch() {
    local package="$1" version="$2" work="$debian_source_work"
    debian_source_update
    if ! (cd "$work/source" && apt-get "${debian_source_options[@]}" -qq source "$package=$version") \
            >"$work/apt-source.log" 2>&1; then
        cat "$work/apt-update.log" "$work/apt-source.log" >&2
        return 2
    fi
    find "$work/source" -mindepth 1 -maxdepth 1 -type d | head -n1
}

# Builds SDL2 from Debian's own source package, static, with the options
# given, and prints the folder it is installed in. The version is the one the
# Linux build links (libsdl2-dev's source), else the newest the apt sources
# offer. The result is kept in the cache, in
# ${XDG_CACHE_HOME:-~/.cache}/erzfront/sdl2-NAME-VERSION-TOOL-SUM, named after
# the SDL2 version, the compiler and its version (TOOL) and a checksum of the
# options, so a change of any of them builds anew and a second run with the
# same ones only prints the folder.
#
#   debian_source_sdl2 NAME TOOL FINISH CONFIGURE... -- OPTION...
#
# CONFIGURE is the configure command up to the source and build folders
# (cmake with a toolchain file, or emcmake cmake); FINISH a function the
# installed prefix is handed to before it takes its place (pkg-config fixes).
# Messages go to standard error, after "sdl2-NAME:".
debian_source_sdl2() {
    local name="$1" tool="$2" finish="$3"
    shift 3
    local configure=()
    while [ $# -gt 0 ] && [ "$1" != "--" ]; do
        configure+=("$1")
        shift
    done
    [ $# -gt 0 ] && shift
    local options=("$@")
    local say="sdl2-$name:"
    local package=libsdl2
    local cache_root="${XDG_CACHE_HOME:-$HOME/.cache}/erzfront"
    local options_sum
    options_sum="$(printf '%s\n' "${options[@]}" | cksum | cut -d' ' -f1)"

    local work
    work="$(mktemp -d "/tmp/erzfront-sdl2-$name-XXXXXX")"
    # shellcheck disable=SC2064 # the folder is known now
    trap "rm -rf '$work'" EXIT
    debian_source_init "$work"

    local version
    version="$(debian_source_installed libsdl2-dev)"
    if [ -z "$version" ]; then
        version="$(debian_source_newest "$package")"
        [ -n "$version" ] || { cat "$work/apt-update.log" >&2; echo "$say no source of $package found" >&2; return 2; }
    fi
    local prefix="$cache_root/sdl2-$name-${version//:/_}-$tool-$options_sum"
    if [ -f "$prefix/lib/libSDL2.a" ]; then
        echo "$prefix"
        return 0
    fi

    echo "$say fetching the source of $package $version" >&2
    local source_dir
    source_dir="$(debian_source_fetch "$package" "$version")" || {
        echo "$say could not fetch $package $version" >&2
        return 2
    }
    echo "$say building SDL2 $version (minutes, once per machine)" >&2
    if ! { "${configure[@]}" -S "$source_dir" -B "$work/build" "${options[@]}" \
            -DCMAKE_INSTALL_PREFIX="$prefix.partial" &&
           cmake --build "$work/build" -j"$(nproc)" &&
           rm -rf "$prefix.partial" &&
           cmake --install "$work/build"; } >"$work/sdl2-build.log" 2>&1; then
        tail -n 40 "$work/sdl2-build.log" >&2
        echo "$say the SDL2 build failed" >&2
        return 2
    fi
    "$finish" "$prefix.partial" "$version"
    # SDL's CMake files and sdl2-config name the folder the build installed into.
    rm -rf "$prefix.partial/lib/cmake" "$prefix.partial/bin"
    # The finished folder appears at once, so an interrupted build is never
    # taken for a cached one.
    rm -rf "$prefix"
    mv "$prefix.partial" "$prefix"
    echo "$prefix"
}
