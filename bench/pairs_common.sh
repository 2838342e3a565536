# What the scripts that time two builds in alternation share. Sourced, not run.

# The game's /SCREENRES number for a size such as 640x480; a message and status 2 for a size it doesn't have.
screen_res() {
    case $1 in
    640x480) echo 1 ;;
    800x600) echo 2 ;;
    *) echo "Sizes: 640x480 or 800x600." >&2; return 2 ;;
    esac
}

median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
