# Sourced by the other scripts.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# packages_of GROUP...: the packages that scripts/packages lists under these headings.
packages_of() {
    awk -v groups=" $* " '/^\[/ { wanted = index(groups, " " substr($1, 2, length($1) - 2) " "); next }
                          wanted && /^[a-z]/ { print $1 }' "$root/scripts/packages"
}

# install_packages GROUP...
install_packages() {
    local wanted missing sudo=()
    wanted=$(packages_of "$@" | sort -u)
    if ! command -v apt-get >/dev/null; then
        echo "This is not Debian. Glancer needs your system's equivalents of:" $wanted >&2
        return
    fi
    missing=$(comm -23 <(echo "$wanted") <(dpkg-query -Wf '${db:Status-Status} ${Package}\n' |
                                           awk '$1 == "installed" { print $2 }' | sort -u))
    [ -n "$missing" ] || return 0
    echo "Installing:" $missing
    [ "$(id -u)" = 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -qq --no-install-recommends $missing
}

# build PRESET DIRECTORY: warnings are errors when CI is set.
build() (
    cd "$root"
    if [ ! -f "$2/build.ninja" ] || [ -n "${CI:-}" ]; then
        cmake --preset "$1" --log-level=WARNING ${CI:+-DGLANCER_WERROR=ON}
    fi
    cmake --build --preset "$1"
)
