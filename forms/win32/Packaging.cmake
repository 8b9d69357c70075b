# SPDX-License-Identifier: MIT
# What ships of the Win32 build: one executable, a window program with its icon,
# manifest and version information, and no console. The zip and the installers are
# made of it by tools/windows-zip.sh and tools/windows-msi.sh.
set_target_properties(setclass PROPERTIES WIN32_EXECUTABLE ON)
target_link_libraries(setclass PRIVATE setclass_resources)
