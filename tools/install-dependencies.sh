#!/bin/sh
# Installs, from Debian 12's packages, everything needed to build, run and
# test Ferulon. Run as root (or through sudo).
set -eu
if [ "$(id -u)" -ne 0 ]; then
    exec sudo "$0" "$@"
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q --no-install-recommends \
    juce-modules-source cmake ninja-build g++ pkg-config \
    libgtest-dev libbenchmark-dev \
    xvfb xauth x11-utils imagemagick fontconfig-config fonts-dejavu-core \
    zip unzip
