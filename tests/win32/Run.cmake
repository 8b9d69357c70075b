# SPDX-License-Identifier: MIT
# Every test program runs under Wine, on a private X server, in a fresh prefix; at
# 150 %, in a prefix of its own whose screen has 144 dots per inch.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh)
set(test_environment "")
set(scale_environment "SETCLASS_WINE_DPI=144")
