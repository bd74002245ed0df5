#!/usr/bin/env bash
# Starts the real desktop programmer on a virtual X display (xcb platform), waits until its main
# window and the password dialog are up, saves a screenshot and ends the program.
# Usage: smoke_xvfb.sh PATH/TO/dun7prog OUTPUT_FOLDER. Exit code 77 (skipped) without Xvfb.
set -u
if [ $# -ne 2 ]; then
  echo "usage: $0 dun7prog output-folder" >&2
  exit 2
fi
if ! command -v xvfb-run >/dev/null; then
  echo "xvfb-run is not installed; skipped"
  exit 77
fi

export DUN7PROG=$1 SHOTS=$2
mkdir -p "$SHOTS"
rm -f "$SHOTS"/dun7prog_start.*
WORKDIR=$(mktemp -d)
export WORKDIR
trap 'rm -rf "$WORKDIR"' EXIT

xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  cd "$WORKDIR" || exit 1
  QT_QPA_PLATFORM=xcb "$DUN7PROG" &
  pid=$!
  main="Программатор приборов аварийной сигнализации и блокировки ДУН-7"
  password="Введите пароль и нажмите  <ENTER>"
  up=1
  for _ in $(seq 1 75); do
    sleep 0.2
    if ! kill -0 "$pid" 2>/dev/null; then
      echo "dun7prog ended by itself"
      exit 1
    fi
    if command -v xwininfo >/dev/null; then
      tree=$(xwininfo -root -tree 2>/dev/null)
      if grep -qF "$main" <<<"$tree" && grep -qF "$password" <<<"$tree"; then up=0; break; fi
    else
      up=0  # without xwininfo: a program still running after 3 s counts
      sleep 3
      break
    fi
  done
  sleep 0.5
  if command -v import >/dev/null; then
    import -window root "$SHOTS/dun7prog_start.png"
  else
    xwd -root -silent >"$SHOTS/dun7prog_start.xwd"
  fi
  kill "$pid"
  wait "$pid" 2>/dev/null
  if [ "$up" -ne 0 ]; then
    echo "the main window and the password dialog did not appear"
    exit 1
  fi
  # Starting writes nothing: the password file appears only when the password is changed.
  if [ -n "$(ls -A "$WORKDIR")" ]; then
    echo "files written at start: $(ls -A "$WORKDIR")"
    exit 1
  fi
  echo "screenshot: $(ls "$SHOTS"/dun7prog_start.*)"
'
