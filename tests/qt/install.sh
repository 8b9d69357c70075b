#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the build into a scratch prefix and checks that the executable, the
# menu entry and the icon land where a Linux desktop looks for them.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
fail=0
for file in bin/setclass share/applications/org.setclass.setclass.desktop share/icons/hicolor/scalable/apps/setclass.svg \
    share/icons/hicolor/48x48/apps/setclass.png share/icons/hicolor/256x256/apps/setclass.png; do
    [ -f "$prefix/$file" ] || { echo "missing: $file"; fail=1; }
done
[ -x "$prefix/bin/setclass" ] || { echo "bin/setclass is not executable"; fail=1; }
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$prefix/share/applications/org.setclass.setclass.desktop" || fail=1
else
    echo "desktop-file-validate is missing"; fail=1
fi
exit $fail
