#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes what a user downloads: the Debian package from a Release build, and, where the
# Windows build is at hand, the zip with its 32-bit and 64-bit executables and an
# installer (MSI) for each of them.
#   ./package.sh              both, into build/package/
#   ./package.sh --deb-only   the Debian package only
#   ./package.sh [--deb-only] FOLDER   into FOLDER instead
#   ./package.sh --install    the Debian package only, and installs it with apt-get, as
#                             root or through sudo
# The folder then holds what this run made and nothing else: what an older run left
# there goes first, and the build's own work stays beside it, in FOLDER-tree (build/package-tree).
# With SETCLASS_HOMEPAGE set to the project's web address, the package and its
# software centre listing name it; without, they name no address at all. The package's
# maintainer is DEBFULLNAME <DEBEMAIL>, else git's user.name <user.email>; with neither,
# nothing is built. SHA256SUMS beside the files holds their checksums. The same commit
# gives the same bytes, wherever and whenever it is built.
set -euo pipefail
cd "$(dirname "$0")"
# The modes of what is made are the package's, not the user's: CPack gives its archive's
# members the modes they have on disk.
umask 022
source tools/lib/packages.sh
source tools/lib/maintainer.sh
source tools/lib/source-date.sh

windows=yes
install=no
while [ $# -gt 0 ]; do
    case $1 in
    --deb-only) windows=no ;;
    --install) install=yes windows=no ;;
    *) break ;;
    esac
    shift
done
out=$(realpath -m "${1:-build/package}")
maintainer=$(package_maintainer) || exit 1
[ "$install" = no ] || can_install_packages || exit 1
ensure_packages "${BUILD_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}"

# Debian's hardening flags, so that the package is built the way Debian builds its own.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)

# What an older run made would pass for this one's (a package of another version, a zip
# and installers beside a package made alone), and older runs kept the build's work in
# the folder too. Only what this script makes goes; nothing else in a folder is touched.
rm -rf "$out/tree" "$out/_CPack_Packages"
rm -f "$out"/setclass_*.deb "$out"/setclass-*-windows.zip "$out"/setclass-*-windows-*.msi "$out/SHA256SUMS"
mkdir -p "$out"

# The build's work beside the folder, not in it: one tree a folder, so that two runs
# into two folders (the suite's tests at once) never share one.
tree=${out%/}-tree
cmake --preset package -B "$tree" -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
    -DSETCLASS_HOMEPAGE="${SETCLASS_HOMEPAGE:-}" -DSETCLASS_MAINTAINER="$maintainer" >/dev/null
cmake --build "$tree" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$tree/CPackConfig.cmake")
# CPack's own work (_CPack_Packages) stays in the tree; only the package comes out.
rm -rf "$tree/cpack"
(cd "$tree" && cpack -B cpack >/dev/null)
name=setclass_${version}_$(dpkg --print-architecture).deb
[ -f "$tree/cpack/$name" ] || { echo "cpack left no $tree/cpack/$name" >&2; exit 1; }
mv "$tree/cpack/$name" "$out/"
deb=$out/$name
echo "Debian package, maintained by $maintainer, to install with sudo apt install $deb (as root, apt install $deb)"
made=("$(basename "$deb")")
if [ "$install" = yes ]; then
    install_package_file "$deb"
fi

# The checksums of what this run made, and of nothing older beside it, for a user to
# check a download against: sha256sum -c on Linux, certutil -hashfile on Windows.
checksums() {
    (cd "$out" && sha256sum -- "${made[@]}" >SHA256SUMS)
    echo "Their SHA-256 checksums: $out/SHA256SUMS"
}

if [ "$windows" = no ]; then
    checksums
    exit 0
fi
if [ ! -x ./windows.sh ]; then
    echo "No ./windows.sh here: the Windows build is not in this tree, so there is no zip." >&2
    checksums
    exit 0
fi
./windows.sh
ensure_packages "${ZIP_PACKAGES[@]}" "${MSI_PACKAGES[@]}"
tools/windows-zip.sh "$version" build/windows/win32/setclass.exe build/windows/win64/setclass.exe "$out"
made+=("setclass-$version-windows.zip")
tools/windows-msi.sh "$version" x86 build/windows/win32/setclass.exe "$out"
tools/windows-msi.sh "$version" x64 build/windows/win64/setclass.exe "$out"
made+=("setclass-$version-windows-x86.msi" "setclass-$version-windows-x64.msi")
checksums
