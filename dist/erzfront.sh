#!/bin/sh
# Starts Erzfront in its data folder: the game opens lev1.dat and its pictures
# by bare name from the working directory.
here=$(dirname "$(readlink -f "$0")")
prefix=$(dirname "$here")
cd "$prefix/share/erzfront" || exit 1
exec "$prefix/lib/erzfront/erzfront" "$@"
