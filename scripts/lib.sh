# Shared set-up for scripts/run and scripts/test: make sure every Debian
# package of scripts/deps is installed, then configure and build.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

jov_missing_packages() {
    local missing=()
    while read -r pkg; do
        [[ -z "$pkg" || "$pkg" == \#* ]] && continue
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$pkg")
        fi
    done < "$ROOT/scripts/deps"
    echo "${missing[@]:-}"
}

jov_install_deps() {
    local missing
    missing="$(jov_missing_packages)"
    [[ -z "$missing" ]] && return 0
    if [[ "$(id -u)" -eq 0 ]]; then
        echo "Installing: $missing"
        export DEBIAN_FRONTEND=noninteractive
        apt-get update -qq
        # shellcheck disable=SC2086
        apt-get install -y -qq --no-install-recommends $missing
    else
        echo "These Debian packages are missing; install them, then run this again:" >&2
        echo "  sudo apt-get install $missing" >&2
        exit 1
    fi
}

# Build and test jobs: JOV_JOBS when set (a shared machine), else every core.
jov_jobs() {
    if [[ "${JOV_JOBS:-}" =~ ^[1-9][0-9]*$ ]]; then
        echo "$JOV_JOBS"
        return
    fi
    nproc 2>/dev/null || echo 2
}

# jov_build <build dir> <cmake args...>
jov_build() {
    local dir="$1"; shift
    cmake -S "$ROOT" -B "$dir" -G Ninja "$@"
    cmake --build "$dir" -j "$(jov_jobs)"
}
