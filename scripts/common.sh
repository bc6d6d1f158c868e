# Shared by scripts/run and scripts/test: install what is missing, then build.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
packages=(cmake g++ make qt6-base-dev qt6-base-dev-tools libgl-dev util-linux)
# The sanitizer tree and the fuzz targets: Clang and llvm-symbolizer for
# readable stack traces; build_sanitized adds Clang's runtimes.
sanitize_packages=(clang llvm)

install_missing() {
    local missing=()
    local status
    for package in "$@"; do
        # No pipe into grep -q: under pipefail an early exit of grep could
        # count an installed package as missing.
        status=$(dpkg-query -W -f='${Status}\n' "$package" 2>/dev/null || true)
        [[ $status == *"install ok installed"* ]] || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing ${missing[*]}" >&2
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null; then
            echo "These Debian packages are missing: ${missing[*]}" >&2
            echo "Install them as root (apt-get install ${missing[*]}), or install sudo, then run this again." >&2
            exit 1
        fi
        sudo=(sudo)
    fi
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build <folder> [cmake options...]
build() {
    local folder=$1
    shift
    cmake -S "$root" -B "$folder" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    cmake --build "$folder" --parallel "$(nproc)"
}

# The package with the sanitizer and libFuzzer runtimes of the Clang that the
# installed clang package brings (clang-NN): libclang-rt-NN-dev where the
# release has it, else libclang-common-NN-dev, which holds them on older ones.
clang_runtime_package() {
    local depends major
    depends=$(dpkg-query -W -f='${Depends}' clang)
    if ! [[ $depends =~ (^|[ ,])clang-([0-9]+) ]]; then
        echo "Cannot tell which Clang the clang package brings (it depends on: $depends)" >&2
        exit 1
    fi
    major=${BASH_REMATCH[2]}
    if apt-cache show "libclang-rt-$major-dev" >/dev/null 2>&1; then
        echo "libclang-rt-$major-dev"
    else
        echo "libclang-common-$major-dev"
    fi
}

# The second tree: the same program, tests and the fuzz targets under
# AddressSanitizer and UndefinedBehaviorSanitizer, built with Clang.
sanitize_tree="$root/build-sanitize"
build_sanitized() {
    local runtime
    runtime=$(clang_runtime_package)
    install_missing "$runtime"
    build "$sanitize_tree" -DCMAKE_CXX_COMPILER=clang++ -DVORN_SANITIZE=ON -DBUILD_TESTING=ON
}

# Stop at the first report, with a stack trace; leaks count as failures.
sanitizer_environment() {
    export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1
    export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
}
