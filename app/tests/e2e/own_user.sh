# Sourced by the end-to-end scripts: a user of its own in $work (home, settings, documents, desktop
# data, caches, runtime folder, and a temporary folder, so a designer that runs elsewhere for the same
# user is not taken for this one's), and a print system without printers (a CUPS server nobody serves).
export HOME="$work/home" ORAVIX_DOCUMENTS_DIR="$work/docs" ORAVIX_SETTINGS_DIR="$work/settings"
export XDG_DATA_HOME="$work/share" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/run" TMPDIR="$work/tmp"
export XDG_CACHE_HOME="$work/cache" XDG_STATE_HOME="$work/state" CUPS_SERVER="$work/no-cups.sock"
export QT_QPA_PLATFORM=xcb
mkdir -p "$HOME" "$ORAVIX_DOCUMENTS_DIR" "$ORAVIX_SETTINGS_DIR" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" "$TMPDIR" \
  "$XDG_CACHE_HOME" "$XDG_STATE_HOME"
chmod 700 "$XDG_RUNTIME_DIR"
