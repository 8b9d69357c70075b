# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced by the scripts, which configure and build only through the presets of
# CMakePresets.json, as an IDE opening the tree does.

# Runs a workflow preset: configure, build and, where it has one, test. The configure
# step's report of what it found is left out, as the scripts have always done;
# warnings and errors still show. The build takes every core unless
# CMAKE_BUILD_PARALLEL_LEVEL says otherwise. Its status is cmake's, whether or not the
# caller set pipefail: a failing step fails the suite, not the filter after it.
workflow() {
    CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)} \
        cmake --workflow --preset "$1" | { grep -vE '^(-- |Executing workflow step|$)' || true; }
    return "${PIPESTATUS[0]}"
}
