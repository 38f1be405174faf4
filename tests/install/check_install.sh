#!/usr/bin/env bash
# Installs the build into a temporary prefix, checks that every file a desktop
# needs is there and valid, then builds the Debian package and checks its contents.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
id=org.example.Quizmelt

cmake --install "$build" --prefix "$prefix" >/dev/null

expected=(
    bin/quizmelt bin/quizmelt-convert
    share/applications/$id.desktop
    share/metainfo/$id.metainfo.xml
    share/mime/packages/$id.xml
    share/icons/hicolor/scalable/apps/$id.svg
    share/icons/hicolor/48x48/apps/$id.png
    share/man/man1/quizmelt.1.gz share/man/man1/quizmelt-convert.1.gz
)
for file in "${expected[@]}"; do
    [ -e "$prefix/$file" ] || { echo "missing: $file"; exit 1; }
done

desktop-file-validate "$prefix/share/applications/$id.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml"
xmllint --noout "$prefix/share/mime/packages/$id.xml" "$prefix/share/icons/hicolor/scalable/apps/$id.svg"
file "$prefix/share/icons/hicolor/48x48/apps/$id.png" | grep -q "48 x 48"
for page in quizmelt quizmelt-convert; do
    gzip -dc "$prefix/share/man/man1/$page.1.gz" | grep -q '^\.TH'
done
"$prefix/bin/quizmelt-convert" --version | grep -q "^quizmelt-convert [0-9]"
"$prefix/bin/quizmelt" --version | grep -q "^quizmelt [0-9]"
"$prefix/bin/quizmelt" --help | grep -q "FILE"

(cd "$work" && cpack --config "$build/CPackConfig.cmake" -B "$work/deb" >/dev/null)
deb=$(ls "$work"/deb/*.deb)
contents=$(dpkg-deb -c "$deb")
for file in "${expected[@]}"; do
    grep -q "\./usr/$file\$" <<<"$contents" || { echo "not in the package: $file"; exit 1; }
done
depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6 fonts-wine qt6-translations-l10n; do
    grep -q "$package" <<<"$depends" || { echo "the package does not depend on $package: $depends"; exit 1; }
done
echo "installed files and package are complete"
