# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced by the scripts that run the 32-bit Windows build: whether this machine runs
# i386 programs at all, and Debian's 32-bit Wine where it does. Kernels of the same
# kind differ here: some have IA32 emulation, some refuse i386 programs.

# Succeeds where the kernel itself runs a tiny static i386 program (exit(42)) and gets
# 42 back; else fails with the reason in i386_reason.
i386_runs() {
    i386_reason=
    local dir status=0
    dir=$(mktemp -d)
    # ELF header, one loadable segment, then: mov eax, 1; mov ebx, 42; int 0x80.
    printf '\x7f\x45\x4c\x46\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00\x01\x00\x00\x00\x54\x80\x04\x08\x34\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x34\x00\x20\x00\x01\x00\x00\x00\x00\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00\x00\x00\x80\x04\x08\x00\x80\x04\x08\x60\x00\x00\x00\x60\x00\x00\x00\x05\x00\x00\x00\x00\x10\x00\x00\xb8\x01\x00\x00\x00\xbb\x2a\x00\x00\x00\xcd\x80' \
        >"$dir/probe"
    chmod +x "$dir/probe"
    "$dir/probe" 2>"$dir/err" || status=$?
    if [ "$status" -ne 42 ]; then
        i386_reason=$(tail -n 1 "$dir/err")
        i386_reason=${i386_reason##*: }
        [ -n "$i386_reason" ] || i386_reason="an i386 program ended with status $status instead of 42"
        i386_reason="this kernel does not run i386 programs ($i386_reason)"
    elif grep -qs '^interpreter .*qemu-i386' /proc/sys/fs/binfmt_misc/* &&
        grep -qsx enabled /proc/sys/fs/binfmt_misc/qemu-i386; then
        # The probe ran, but through qemu-i386, under which Wine never finishes its start.
        i386_reason="i386 programs run here only through qemu-i386, under which Wine hangs"
    fi
    rm -rf "$dir"
    [ -z "$i386_reason" ]
}

# Debian's 32-bit Wine beside the 64-bit one, through multiarch, as Debian's own wine
# command tells its users to: then "wine" runs either executable in the same prefix.
ensure_wine32() {
    if ! grep -qx i386 <<<"$(dpkg --print-foreign-architectures)"; then
        echo "Adding the i386 architecture for Debian's 32-bit Wine ..."
        waiting_for_lock as_root dpkg --add-architecture i386
    fi
    ensure_packages wine32:i386
}
