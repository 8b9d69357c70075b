#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The page's start against the hand-written page, in Chromium and then in Firefox ESR,
# each with the machine's load: builds the page where it has changed, then runs
# startup.mjs in each engine.
#   bench/web/page-figures.sh [RUNS] [FOLDER OF ANOTHER BUILD ...]
# Another build (a folder like build/web) takes its turn in each round beside the page,
# with its own ratios to the same floor.
set -euo pipefail
cd "$(dirname "$0")/../.."
runs=${1:-15}
shift || true
source tools/lib/packages.sh
ensure_packages "${WEB_TEST_PACKAGES[@]}"
ensure_npm
[ -d tests/web/node_modules/puppeteer-core ] ||
    npm ci --prefix tests/web --no-audit --no-fund --ignore-scripts >/dev/null
./web.sh >/dev/null
machine_load() { echo "(machine load: $(uptime | sed 's/.*load average: //') over 1, 5 and 15 minutes)"; }
for engine in chromium firefox; do
    echo "-- $engine, $runs visits of each page in turn"
    SETCLASS_ENGINE=$engine node bench/web/startup.mjs build/web "$runs" "$@"
    machine_load
done
