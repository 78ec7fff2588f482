#!/usr/bin/env bash
# The Debian package, made by CPack from this build's programs: unpacked into
# a temporary root, its layout checked, its programs run from there, and its
# desktop entry and AppStream data validated.
set -u
build="$1"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for tool in cpack dpkg-deb dpkg-shlibdeps desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/setup.sh installs it)"; exit 1; }
done
(cd "$build" && cpack -G DEB -B "$tmp/out" >"$tmp/cpack.log" 2>&1) || { echo "FAIL: cpack"; cat "$tmp/cpack.log"; exit 1; }
deb=$(ls "$tmp"/out/*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || { echo "FAIL: no package made"; cat "$tmp/cpack.log"; exit 1; }
root="$tmp/root"
dpkg-deb -x "$deb" "$root" || { echo "FAIL: dpkg-deb -x"; exit 1; }
fail=0
id=com.tervane.ZelvoDiagnostic
doc=usr/share/doc/zelvo-diagnostic
programs=(zelvo-diagnostic zelvo zelvo-pci-sim zelvo-decode)
expected=("$doc/copyright" "$doc/changelog.Debian.gz" "$doc/RELEASE_NOTES.html" "$doc/manual/index.html"
  "usr/share/applications/$id.desktop" "usr/share/metainfo/$id.metainfo.xml"
  "usr/share/icons/hicolor/scalable/apps/$id.svg")
for p in "${programs[@]}"; do expected+=("usr/bin/$p" "usr/share/man/man1/$p.1.gz"); done
for f in "${expected[@]}"; do [ -f "$root/$f" ] || { echo "FAIL: $f is not in the package"; fail=1; }; done
# Nothing outside /usr, and no test or benchmark program.
extra=$(cd "$root" && find . -type f ! -path './usr/*')
[ -z "$extra" ] || { echo "FAIL: files outside /usr: $extra"; fail=1; }
ls "$root/usr/bin" | grep -E 'test|bench' && { echo "FAIL: test programs installed"; fail=1; }

depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libqt6widgets6 libqt6serialport6 qt6-qpa-plugins; do
  grep -q "$lib" <<<"$depends" || { echo "FAIL: Depends lacks $lib: $depends"; fail=1; }
done

out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/zelvo-diagnostic" --version 2>&1) \
  && grep -q '^zelvo-diagnostic [0-9]' <<<"$out" || { echo "FAIL: installed zelvo-diagnostic --version: $out"; fail=1; }
out=$("$root/usr/bin/zelvo" --help 2>&1) && grep -q monitor <<<"$out" || { echo "FAIL: installed zelvo --help: $out"; fail=1; }
out=$("$root/usr/bin/zelvo-decode" 050C3800790539 2>&1) && [ -n "$out" ] || { echo "FAIL: installed zelvo-decode: $out"; fail=1; }

desktop-file-validate "$root/usr/share/applications/$id.desktop" || { echo "FAIL: desktop-file-validate"; fail=1; }
appstreamcli validate --no-net --explain "$root/usr/share/metainfo/$id.metainfo.xml" >"$tmp/as.log" 2>&1 \
  || { echo "FAIL: appstreamcli validate"; cat "$tmp/as.log"; fail=1; }
[ $fail -eq 0 ] && echo "package $(basename "$deb"): layout, programs, desktop entry and metainfo good"
exit $fail
