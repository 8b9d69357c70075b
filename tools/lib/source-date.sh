# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced by the commands that make what ships: every time that goes into a file (the
# package's, the zip's, the executables' headers, a compiler's __DATE__) is the last
# commit's, as SOURCE_DATE_EPOCH tells Debian's tools, so that the same commit gives the
# same bytes whenever it is built. A SOURCE_DATE_EPOCH already set is kept; outside git,
# the date of the changelog's last entry stands in.
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH=$(git -C "$(dirname "${BASH_SOURCE[0]}")" log -1 --format=%ct 2>/dev/null || true)
    if [ -z "$SOURCE_DATE_EPOCH" ]; then
        SOURCE_DATE_EPOCH=$(date -d "$(sed -n 's/^ -- .*  \(.*\)$/\1/p; T; q' "$(dirname "${BASH_SOURCE[0]}")/../../dist/changelog")" +%s)
    fi
fi
export SOURCE_DATE_EPOCH
