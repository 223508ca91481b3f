#!/usr/bin/env bash
# Runs a command in a mount namespace of its own (as root) whose /tmp is a 64 KiB tmpfs with no
# room left, as on a machine whose temporary folder has filled up; TMPDIR is unset, so that every
# temporary folder the command may choose is that one. The folders named, the X server's socket
# folder and the folder of XAUTHORITY stay where they are, on their own file systems, so that the
# command finds its files and its display.
#   full_tmp.sh FOLDER... -- COMMAND...
# The command replaces the script: it keeps the script's process.
set -euo pipefail
if [ "${1:-}" != --in-namespace ]; then exec unshare --mount --propagation private "$0" --in-namespace "$@"; fi
shift
keep=(/tmp/.X11-unix ${XAUTHORITY:+"$(dirname "$XAUTHORITY")"})
while [ "$1" != -- ]; do keep+=("$1"); shift; done
shift

exec 3</tmp  # the /tmp underneath, still reachable through the descriptor once it is covered
mount -t tmpfs -o size=64k,mode=1777 tmpfs /tmp
for folder in "${keep[@]}"; do
  [[ $folder == /tmp/* ]] && [ -d "/proc/self/fd/3/${folder#/tmp/}" ] || continue
  mkdir -p "$folder"
  # Not canonicalized: mount would turn the path through the descriptor into the covered name.
  mount --no-canonicalize --bind "/proc/self/fd/3/${folder#/tmp/}" "$folder"
done
exec 3<&-

dd if=/dev/zero of=/tmp/.full bs=4096 status=none 2>/dev/null || true
if printf x 2>/dev/null >>/tmp/.full; then echo "$(basename "$0"): /tmp still has room" >&2; exit 1; fi
unset TMPDIR
exec "$@"
