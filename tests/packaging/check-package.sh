#!/usr/bin/env bash
# The checks Debian's own tools make: the desktop entry, the AppStream data and the package built
# from this build tree (into a temporary folder) with lintian. Exit 77 (skipped) without the tools.
set -euo pipefail
build="$1"
source="$2"

missing=()
for tool in desktop-file-validate appstreamcli lintian dpkg-shlibdeps cpack; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
if ((${#missing[@]})); then
  echo "SKIPPED: ${missing[*]} not installed (scripts/setup --dev installs them)"
  exit 77
fi

desktop-file-validate "$source/src/resources/orvalen-report-writer.desktop"
appstreamcli validate --no-net "$build/packaging/org.tolvane.OrvalenReportWriter.metainfo.xml"

out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
# Packaged as a system install under /usr, whatever prefix this tree was configured with.
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" -D CPACK_INSTALL_PREFIX=/usr \
  -D CPACK_PACKAGING_INSTALL_PREFIX=/usr >"$out/cpack.log" 2>&1 || { cat "$out/cpack.log"; exit 1; }
deb=("$out"/orvalen-report-writer_*_amd64.deb)
[[ -f "${deb[0]}" ]] || { echo "no package: $(ls "$out")"; exit 1; }

# What the package must hold.
contents="$(dpkg-deb -c "${deb[0]}")"
for path in ./usr/bin/orvalen-report-writer ./usr/bin/krptool "KRP US.so" \
    ./usr/share/applications/orvalen-report-writer.desktop ./usr/share/mime/packages/orvalen-report-writer-krp.xml \
    ./usr/share/icons/hicolor/48x48/apps/orvalen-report-writer.png \
    ./usr/share/icons/hicolor/scalable/apps/orvalen-report-writer.svg \
    ./usr/share/metainfo/org.tolvane.OrvalenReportWriter.metainfo.xml \
    ./usr/share/man/man1/krptool.1.gz ./usr/share/man/man1/orvalen-report-writer.1.gz \
    ./usr/share/doc/orvalen-report-writer/copyright; do
  grep -qF "$path" <<<"$contents" || { echo "missing from the package: $path"; exit 1; }
done
# The caches are the triggers' work, never files of the package.
if grep -qE "mime/mime.cache|icon-theme.cache|mimeinfo.cache" <<<"$contents"; then
  echo "the package holds a cache file"; exit 1
fi
depends="$(dpkg-deb -f "${deb[0]}" Depends)"
grep -q "fonts-liberation2" <<<"$depends" || { echo "Depends lacks fonts-liberation2: $depends"; exit 1; }
grep -q "libqt6gui6" <<<"$depends" || { echo "Depends lacks the computed Qt libraries: $depends"; exit 1; }
[[ "$(dpkg-deb -f "${deb[0]}" Recommends)" == *fonts-noto-cjk* ]] || { echo "Recommends lacks fonts-noto-cjk"; exit 1; }

lintian --fail-on error "${deb[0]}"
