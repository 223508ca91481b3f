#!/usr/bin/env bash
# Runs a command in a mount namespace of its own (as root) whose /tmp is a 64 KiB tmpfs with no
# room left, as on a machine whose temporary folder has filled up; TMPDIR is unset, so that every
# temporary folder the command may choose is that one. What /tmp held stays where it was, each
# entry bound back from the file system underneath (the command's own files, the program and its
# build tree may lie there, the X server's socket and XAUTHORITY do), so only a new file in /tmp
# itself finds no room.
#   full_tmp.sh COMMAND...
# The command replaces the script: it keeps the script's process.
set -euo pipefail
if [ "${1:-}" != --in-namespace ]; then exec unshare --mount --propagation private "$0" --in-namespace "$@"; fi
shift

exec 3</tmp  # the /tmp underneath, still reachable through the descriptor once it is covered
mount -t tmpfs -o size=64k,mode=1777 tmpfs /tmp
shopt -s dotglob nullglob
# An entry that other programs remove meanwhile is left out.
for underneath in /proc/self/fd/3/*; do
  entry=/tmp/${underneath#/proc/self/fd/3/}
  if [ -L "$underneath" ]; then
    cp -P "$underneath" "$entry" 2>/dev/null || true
    continue
  fi
  if [ -d "$underneath" ]; then mkdir "$entry"; else : >"$entry"; fi
  # Not canonicalized: mount would turn the path through the descriptor into the covered name.
  mount --no-canonicalize --bind "$underneath" "$entry" 2>/dev/null || rm -d "$entry"
done
exec 3<&-

dd if=/dev/zero of=/tmp/.full bs=4096 status=none 2>/dev/null || true
if printf x 2>/dev/null >>/tmp/.full; then echo "$(basename "$0"): /tmp still has room" >&2; exit 1; fi
unset TMPDIR
exec "$@"
