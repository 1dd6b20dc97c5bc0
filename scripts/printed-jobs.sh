#!/usr/bin/env bash
# Lists what the machine's printers were given: every job the print scheduler knows (completed ones
# too) and every file in the folders the cups-pdf printer writes into. Two lists taken around a run
# differ when the run printed.
set -uo pipefail
if command -v lpstat >/dev/null; then
  lpstat -W all -o 2>/dev/null | sort
fi
for folder in /var/spool/cups-pdf /root/PDF /home/*/PDF; do
  [ -d "$folder" ] && find "$folder" -type f 2>/dev/null | sort
done
exit 0
