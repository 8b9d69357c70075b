# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced by ./package.sh: the maintainer the Debian package names, as Debian's own
# tools take it: the name from DEBFULLNAME and the address from DEBEMAIL (which may
# hold both, as "Name <address>"), each else from git's user.name and user.email.

maintainer_needed="No maintainer for the package: set DEBFULLNAME and DEBEMAIL, or git's user.name and user.email, to the name and mail address it should name."

# Prints "Name <address>"; with no name or no address, or one that would not stand in a
# control file's field, says so on stderr and fails.
package_maintainer() {
    local name=${DEBFULLNAME:-} email=${DEBEMAIL:-}
    if [[ $email =~ ^(.*[^[:space:]])[[:space:]]*\<([^<>]*)\>$ ]]; then
        [ -n "$name" ] || name=${BASH_REMATCH[1]}
        email=${BASH_REMATCH[2]}
    fi
    [ -n "$name" ] || name=$(git config user.name 2>/dev/null || true)
    [ -n "$email" ] || email=$(git config user.email 2>/dev/null || true)
    if [ -z "$name" ] || [ -z "$email" ]; then
        echo "$maintainer_needed" >&2
        return 1
    fi
    # One line of text, and one address with nothing around it: a line break would start
    # another field of the control file, and the package's settings hold the value in
    # double quotes, which a quote, a backslash or a dollar would end or change.
    local unsafe='[:cntrl:]<>"\$'
    if [[ $name =~ [$unsafe] ]] || ! [[ $email =~ ^[^[:space:]@$unsafe]+@[^[:space:]@$unsafe]+$ ]]; then
        echo "The package's maintainer must be a name on one line, without < > \" \\ or \$, and one mail address, name@domain: not $name <$email>." >&2
        return 1
    fi
    printf '%s <%s>\n' "$name" "$email"
}
