# SPDX-License-Identifier: MIT
# emscripten leaves exceptions out unless asked; the conversion reports by them.
target_compile_options(setclass_options INTERFACE -fexceptions)
target_link_options(setclass_options INTERFACE -fexceptions)
