# Sourced by the end-to-end scripts: a user of its own in $work (settings, documents, desktop data,
# runtime folder, and a temporary folder, so a designer that runs elsewhere for the same user is not
# taken for this one's).
export ORAVIX_DOCUMENTS_DIR="$work/docs" ORAVIX_SETTINGS_DIR="$work/settings"
export XDG_DATA_HOME="$work/share" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/run" TMPDIR="$work/tmp"
export QT_QPA_PLATFORM=xcb
mkdir -p "$ORAVIX_DOCUMENTS_DIR" "$ORAVIX_SETTINGS_DIR" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" "$TMPDIR"
chmod 700 "$XDG_RUNTIME_DIR"
