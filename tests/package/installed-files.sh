# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# The files an install of the program puts under its prefix, as docs/packages.md lists
# them: sourced by the package tests and the documented commands' table, which both
# check an install against it. Sets installed_files, relative to the prefix.
installed_files=(bin/setclass share/applications/org.setclass.setclass.desktop
    share/icons/hicolor/scalable/apps/setclass.svg share/metainfo/org.setclass.setclass.metainfo.xml
    share/man/man1/setclass.1.gz share/doc/setclass/copyright)
for size in 16 24 32 48 64 128 256; do
    installed_files+=("share/icons/hicolor/${size}x$size/apps/setclass.png")
done
unset size
