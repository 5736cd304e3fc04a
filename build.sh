#!/usr/bin/env bash
# Sets up this machine, builds the program, then starts it ("run") or runs the tests ("test").
set -euo pipefail
cd "$(dirname "$0")"

mode="${1:-run}"
packages=(cmake g++ ninja-build qt6-base-dev qt6-svg-dev qt6-translations-l10n libgl-dev
          fonts-liberation fonts-dejavu-core)
if [ "$mode" = test ]; then
  packages+=(xvfb xauth x11-utils openbox xdotool poppler-utils clang-format)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" = 0 ]; then
    apt-get update
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
  else
    echo "Paquets manquants. Installez-les avec :"
    echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}"
    exit 1
  fi
fi

cmake -S . -B build -G Ninja >/dev/null
cmake --build build --parallel "$(nproc)"

case "$mode" in
  run)  exec ./build/tambrelix ;;
  test) cd build && ctest --output-on-failure --parallel "$(nproc)" ;;
  *)    echo "usage: $0 [run|test]"; exit 2 ;;
esac
