#!/usr/bin/env bash
# Runs a test program as an unprivileged user (nobody), for the cases that
# need a refused permission: root passes every permission check. The program
# is copied to a temporary folder first, since the build tree may lie where
# that user cannot enter (under /root, say).
set -euo pipefail
program=$1
shift
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
chmod 755 "$scratch"
cp "$program" "$scratch/"
cd "$scratch"
TMPDIR=/tmp setpriv --reuid=65534 --regid=65534 --clear-groups "$scratch/$(basename "$program")" "$@"
