#!/usr/bin/env bash
# Installs the Debian packages that the build, the tests and the run command
# need, when any is missing, on anything from a minimal Debian 12 up. Quick and
# silent when everything is present.
set -euo pipefail
packages=(
  # build
  cmake ninja-build g++ pkg-config
  # Qt 6: Qt Charts' CMake package needs Qt6OpenGL and Qt6OpenGLWidgets
  # (libqt6opengl6-dev), which qt6-base-dev only recommends; the platform
  # plugins (offscreen, xcb) come from qt6-qpa-plugins, also only recommended.
  qt6-base-dev qt6-serialport-dev qt6-charts-dev libqt6opengl6-dev libgl-dev qt6-qpa-plugins
  # tests, benchmarks, fuzzing, formatting
  libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev clang-format python3
  # the window without a display, its fonts, and the loopback test peers;
  # a window manager, so that the dialog test sees dialogs framed, stacked
  # and exposed as on a desktop
  xvfb xauth fontconfig fonts-dejavu-core netcat-openbsd socat openbox
  # the manual's tab pictures: clicks and typing in the window (scripts/manual_screenshots.sh)
  xdotool
  # a comma-decimal locale for the locale tests
  locales
  # the package test: CPack with dpkg-shlibdeps, the desktop entry and AppStream checks
  dpkg-dev file desktop-file-utils appstream
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null; then
    SUDO="sudo"
  elif ((${#missing[@]})) || ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    echo "scripts/setup.sh: not root and sudo is not installed; run it as root once, or install sudo." >&2
    exit 1
  fi
fi

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The decoders must not follow the C library's decimal comma: the tests switch
# to de_DE.UTF-8, which a minimal system does not have until it is generated.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  echo "Generating the de_DE.UTF-8 locale"
  $SUDO sed -i 's/^# *\(de_DE\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^de_DE\.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
  $SUDO locale-gen >/dev/null
fi
