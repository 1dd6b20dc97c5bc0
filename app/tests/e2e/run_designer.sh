#!/usr/bin/env bash
# One run of the designer on an X server (see own_display.sh): it opens a design given on the command
# line, saves it under a new name through File > Save As, takes a screenshot and ends by Alt+X.
# Usage: run_designer.sh ORAVIX DESIGN NEW_NAME SCREENSHOT.png WORK_FOLDER
set -euo pipefail
oravix=$1 design=$2 saved=$3 shot=$4 work=$5
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/session.sh"

save_as "$saved"
screenshot "$shot"
quit_designer
