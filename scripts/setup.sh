#!/usr/bin/env bash
# Installs, from Debian's packages only, what the build, the tests and the game need.
set -euo pipefail
# python3 prints the benchmark table of scripts/bench.sh.
packages=(cmake ninja-build g++ pkg-config clang-format python3
          nlohmann-json3-dev libfmt-dev libcli11-dev libsqlite3-dev libcurl4-openssl-dev libpugixml-dev
          libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
