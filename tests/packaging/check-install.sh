#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR and packs it: the installed files,
# the desktop entry and the AppStream data as their validators see them, and the
# Debian package as dpkg-deb and lintian see it. Exit 77 (skipped) without the tools.
set -euo pipefail
build=$1
for tool in cmake cpack desktop-file-validate appstreamcli dpkg-deb dpkg-shlibdeps lintian; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
id=org.quendry.Morvane
expected=(
  usr/bin/morvane
  usr/share/applications/$id.desktop
  usr/share/metainfo/$id.metainfo.xml
  usr/share/mime/packages/$id.xml
  usr/share/icons/hicolor/scalable/apps/$id.svg
  usr/share/doc/morvane/copyright
  usr/share/doc/morvane/changelog.Debian.gz
  usr/share/man/man1/morvane.1.gz
  usr/share/morvane/holidays/Germany.phf
  "usr/share/morvane/holidays/United States.phf"
)
for size in 16 24 32 48 64 128 256; do expected+=("usr/share/icons/hicolor/${size}x${size}/apps/$id.png"); done
failed=0

DESTDIR="$work/root" cmake --install "$build" --prefix /usr >/dev/null
for file in "${expected[@]}"; do
  [ -f "$work/root/$file" ] || { echo "not installed: $file"; failed=1; }
done
others=$(cd "$work/root" && find . -type f | grep -vE '^\./usr/(bin/morvane$|share/man/man1/morvane\.1\.gz$|share/(applications|metainfo|mime/packages|icons/hicolor|doc/morvane|morvane/holidays)/)' || true)
[ -z "$others" ] || { echo "installed without being expected:"; echo "$others"; failed=1; }
desktop-file-validate "$work/root/usr/share/applications/$id.desktop" || failed=1
appstreamcli validate --no-net "$work/root/usr/share/metainfo/$id.metainfo.xml" || failed=1

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >/dev/null
deb=$(ls "$work"/package/*.deb)
dpkg-deb -c "$deb" > "$work/contents"
for file in "${expected[@]}"; do
  grep -qF " ./$file" "$work/contents" || { echo "not in the package: $file"; failed=1; }
done
depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6widgets6 libqt6charts6 libical3 libzip4 libqpdf29 libsodium23; do
  [[ "$depends" == *"$library"* ]] || { echo "no dependency on $library: $depends"; failed=1; }
done
lintian --fail-on error "$deb" || failed=1
exit $failed
