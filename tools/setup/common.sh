# Shared by ./play and ./run-tests: installs the Debian packages the build needs and
# configures/builds a tree. Sourced, not run.

tobrin_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

# ensure_packages PKG...: install whichever of the named Debian packages are missing.
ensure_packages() {
  local missing=() pkg
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq &&
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

TOBRIN_BUILD_PACKAGES=(build-essential cmake pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev)
# The install test checks the installed desktop entry, AppStream file and manual page.
TOBRIN_TEST_PACKAGES=(googletest libgtest-dev libbenchmark-dev clang clang-format libclang-rt-dev xvfb xauth xdotool
  openbox python3 python3-numpy desktop-file-utils appstream man-db)
# tools/package/deb: CPack finds the binaries with file and their dependencies with
# dpkg-shlibdeps; lintian checks the result.
TOBRIN_PACKAGE_PACKAGES=(dpkg-dev file lintian)

# build_tree DIR TARGET [CMAKE ARGS...]: configure and build TARGET ("all" for everything).
build_tree() {
  local dir=$1 target=$2; shift 2
  cmake -S "$tobrin_root" -B "$dir" "$@" >/dev/null || return 1
  cmake --build "$dir" --parallel "$(nproc)" --target "$target"
}
