#!/usr/bin/env bash
# run-under-x11.sh PROGRAM [ARGS...]
# Runs a test program on a private X display (Xvfb) with a window manager (openbox), as on a
# desktop: focus, frames, placement and key handling behave as users see them, unlike offscreen.
# The display and the window manager end with the program; the program's exit status is kept.
# KIVO_X11_SCREEN sets the screen's size, WIDTHxHEIGHT (default 1280x900), for tests of how
# windows fit a small screen.
set -u
screen=${KIVO_X11_SCREEN:-1280x900}
[[ "$screen" =~ ^[0-9]+x[0-9]+$ ]] || { echo "run-under-x11: KIVO_X11_SCREEN must read WIDTHxHEIGHT, not '$screen'" >&2; exit 1; }
for tool in Xvfb openbox xprop; do
  command -v "$tool" >/dev/null || { echo "run-under-x11: $tool is not installed (scripts/install-deps.sh)" >&2; exit 1; }
done
# Xvfb picks a free display number itself (its lock file is taken atomically) and writes it to
# the given descriptor once it accepts clients. Choosing a number here and probing it could
# find another test's server on that number when this one lost the race for it, and two tests
# on one display take each other's focus.
numfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$numfile" >/dev/null 2>&1 &
xpid=$!
# Up to 20 s: on a loaded machine (tests run in parallel) the server can be slow to come up.
for i in $(seq 400); do
  [ -s "$numfile" ] && break
  kill -0 "$xpid" 2>/dev/null || break
  sleep 0.05
done
n=$(tr -dc '0-9' <"$numfile")
rm -f "$numfile"
[ -n "$n" ] || { kill "$xpid" 2>/dev/null; echo "run-under-x11: no X display could be started" >&2; exit 1; }
export DISPLAY=":$n"
openbox >/dev/null 2>&1 &
wpid=$!
trap 'kill "$wpid" 2>/dev/null; kill "$xpid" 2>/dev/null; wait 2>/dev/null' EXIT
# Wait until the window manager has taken the screen (it sets _NET_SUPPORTING_WM_CHECK), up to
# 60 s; a window shown before that is placed and focused as on a bare display, so a test that
# went on without it would fail for another reason than its own.
wm=
for i in $(seq 1200); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && { wm=up; break; }
  kill -0 "$wpid" 2>/dev/null || break
  sleep 0.05
done
[ -n "$wm" ] || { echo "run-under-x11: the window manager did not take the display" >&2; exit 1; }
export QT_QPA_PLATFORM=xcb
"$@"
