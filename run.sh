#!/usr/bin/env bash
# Installs what is missing, builds the designer and the tools oravix-render and oravix-dump, and
# starts the designer (optionally with a design file to open).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
bash "$here/scripts/install-deps.sh"
cmake -S "$here" -B "$here/build" -G Ninja >/dev/null
cmake --build "$here/build" -j"$(nproc)" --target oravix oravix-render oravix-dump
exec "$here/build/bin/oravix" "$@"
