#!/usr/bin/env bash
# run-isolated.sh PROGRAM [ARGS...]
# Runs one test program with folders of its own, made fresh for this run and removed after it:
# its state (recovery files), config, cache and runtime folders and the program folder
# (KIVO_HOME). No file one test leaves can reach another test, in parallel or in a later run,
# and nothing reaches the user's own folders. The program's exit status is kept.
set -u
base=$(mktemp -d "${TMPDIR:-/tmp}/kivo-test.XXXXXX") || exit 1
trap 'rm -rf "$base"' EXIT
for folder in state config cache runtime home; do
  mkdir -m 700 "$base/$folder" || exit 1
done
export XDG_STATE_HOME="$base/state" XDG_CONFIG_HOME="$base/config" XDG_CACHE_HOME="$base/cache"
export XDG_RUNTIME_DIR="$base/runtime" KIVO_HOME="$base/home"
"$@"
