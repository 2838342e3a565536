# shellcheck shell=bash
# What the scripts that start the game and watch it share. Sourced, not run.

# game_pid GAME FOLDER TRIES: prints the pid of the process of GAME that runs in the working folder FOLDER, looking
# every 0.1 s up to TRIES times, since the game may be started through a wrapper; fails when none appears.
game_pid() {
    local game=$1 folder=$2 tries=$3 candidate
    for _ in $(seq "$tries"); do
        for candidate in $(pgrep -x "$(basename "$game")" || true); do
            if [ "$(readlink "/proc/$candidate/cwd" 2>/dev/null)" = "$folder" ]; then
                echo "$candidate"
                return 0
            fi
        done
        sleep 0.1
    done
    echo "The game did not start." >&2
    return 1
}
