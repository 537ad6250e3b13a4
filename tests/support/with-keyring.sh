#!/usr/bin/env bash
# Runs a program with a desktop keyring of its own: a private session bus and
# a GNOME keyring daemon on it, its keyrings in a temporary folder, unlocked
# with a password known only here. The installer's own keyring is never
# touched, and both end with the program.
#   tests/support/with-keyring.sh PROGRAM [ARGUMENTS...]
set -euo pipefail
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/data" "$home/run"
chmod 700 "$home/run"
export XDG_DATA_HOME=$home/data XDG_RUNTIME_DIR=$home/run
exec dbus-run-session -- bash -c '
  set -euo pipefail
  printf velotar-test | gnome-keyring-daemon --unlock --components=secrets >/dev/null
  # The daemon answers on the bus once its keyring is open.
  gdbus wait --session --timeout 120 org.freedesktop.secrets
  "$@"
' with-keyring "$@"
