#!/usr/bin/env bash
# Installs every Debian package the build and the tests need. Safe to run again:
# it only calls apt-get when something is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config git clang clang-format libclang-rt-14-dev
  qt6-base-dev qt6-base-dev-tools qt6-base-private-dev qt6-declarative-dev qt6-declarative-dev-tools
  qt6-multimedia-dev qt6-svg-dev qt6-5compat-dev qt6-scxml-dev qt6-httpserver-dev qt6-websockets-dev
  qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools libqt6sql6-sqlite libqt6opengl6-dev libgl-dev
  qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-layouts
  qml6-module-qtquick-templates qml6-module-qtquick-window qml6-module-qtquick-dialogs qml6-module-qt-labs-folderlistmodel
  qml6-module-qt-labs-qmlmodels
  qml6-module-qt5compat-graphicaleffects qml6-module-qtqml qml6-module-qtqml-models qml6-module-qtqml-workerscript qml6-module-qtqml-statemachine qml6-module-qttest qml6-module-qtmultimedia
  libyaml-cpp-dev liblog4cpp5-dev zlib1g-dev libssl-dev libhidapi-dev libudev-dev libprotobuf-dev protobuf-compiler
  libarchive-dev libldap2-dev libhunspell-dev hunspell-en-us hunspell-ru libxss-dev libx11-dev libxcb1-dev libxcb-keysyms1-dev libxcb-xtest0-dev libdbus-1-dev dbus-daemon
  libgtest-dev libbenchmark-dev openssl pciutils xvfb xauth fonts-noto-color-emoji fonts-roboto unicode-data mold slapd ldap-utils chromium
  python3-pyatspi python3-gi gir1.2-atspi-2.0 at-spi2-core dbus-bin xdotool imagemagick
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good kamailio kamailio-tls-modules baresip-core libre-dev librem-dev libopus-dev libspeexdsp-dev libavformat-dev libavcodec-dev libavutil-dev libswresample-dev libswscale-dev
  qt6-translations-l10n
  libpulse-dev pulseaudio
  xclip
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
