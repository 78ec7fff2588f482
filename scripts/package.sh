#!/usr/bin/env bash
# Builds the Debian package: a hardened release build of every program, CPack
# (dependencies from dpkg-shlibdeps), then lintian. The package lands in
# build/package/; install it with: sudo apt install ./build/package/zelvo-diagnostic_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
if ! command -v lintian >/dev/null; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends lintian
fi
dir=build/package
# Debian's usual hardening: fortified functions, stack protector, full RELRO.
hardening="-D_FORTIFY_SOURCE=2 -fstack-protector-strong"
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZELVO_BUILD_GUI=ON -DZELVO_BUILD_TESTS=OFF \
  -DZELVO_BUILD_BENCH=OFF -DZELVO_WERROR=ON -DCMAKE_CXX_FLAGS="$hardening" \
  -DCMAKE_EXE_LINKER_FLAGS="-Wl,-z,relro,-z,now" >/dev/null
cmake --build "$dir" -j "$(nproc)"
rm -f "$dir"/*.deb
(cd "$dir" && cpack -G DEB >/dev/null)
deb=$(ls "$dir"/*.deb)
echo "Package: $deb"
dpkg-deb -f "$deb" Package Version Section Depends
# The package carries its overrides (packaging/lintian-overrides), each with
# the reason the tag is accepted.
lintian --fail-on error,warning "$deb"
echo "lintian: clean"
