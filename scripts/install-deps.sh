#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Oravix needs.
# Safe to run again: packages that are already installed are skipped.
set -euo pipefail

packages=(
  # build
  build-essential cmake ninja-build pkg-config git
  # Qt 6: Widgets, Gui, PrintSupport, Test (all in qt6-base-dev), SVG, platform plugins
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins qt6-svg-dev
  # Qt's own dialogs (buttons, file chooser) in Korean
  qt6-translations-l10n
  # web pages in the notice and remote-support windows
  qt6-webengine-dev
  # file formats and network
  zlib1g-dev libpng-dev libjpeg62-turbo-dev libzip-dev libcurl4-openssl-dev
  libzint-dev libtag1-dev
  # print jobs sent to the scheduler, which says whether it took them
  libcups2-dev
  # metafile pictures: EMF and WMF players, and the fonts libwmf measures text with
  libemf2svg-dev libwmf-dev fonts-urw-base35
  # image editor filters
  libgraphicsmagick++1-dev
  # barcode pictures saved as Windows metafiles
  libuemf-dev
  # fonts with stable metrics for layout and tests; the PDF pixel test of oravix-render reads fonts
  # from these two packages only (designer/tests/labelprintrender_test.cpp)
  fonts-liberation2 fonts-nanum fontconfig
  # tests and benchmarks
  googletest libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth python3 openssl time
  # reading the text of rendered PDFs back
  poppler-utils
  # end-to-end runs of the designer under Xvfb: keys, window lookup, screenshots, a window manager
  xdotool x11-apps openbox
  # a printer of the cups-pdf kind that CI makes the default, so every run proves no test prints
  cups cups-client printer-driver-cups-pdf
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "install-deps: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Under CI: a running print scheduler with a default printer of the cups-pdf kind (a queue that
# writes PDF files), as most users' machines have a default printer; the tests must send it
# nothing (.ci/run checks). CI machines start no services, so the scheduler is started here when
# it is not running. Nothing is changed on other machines, nor a default printer that exists.
if [ "${CI:-}" = "true" ]; then
  if ! lpstat -r 2>/dev/null | grep -q "is running"; then
    $SUDO cupsd
    for _ in $(seq 1 60); do
      lpstat -r 2>/dev/null | grep -q "is running" && break
      sleep 0.5
    done
  fi
  if ! lpstat -v PDF >/dev/null 2>&1; then
    $SUDO lpadmin -p PDF -E -v cups-pdf:/ -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd 2>/dev/null
  fi
  if ! lpstat -d 2>/dev/null | grep -q "system default destination:"; then
    $SUDO lpadmin -d PDF
  fi
  echo "install-deps: $(lpstat -d)"
fi
