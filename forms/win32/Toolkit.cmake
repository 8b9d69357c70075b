# SPDX-License-Identifier: MIT
# The icon, the manifest and the version information are resources, compiled into
# each program that names them.
enable_language(RC)
