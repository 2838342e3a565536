#!/bin/sh
# Records coach_challenge.edp again, for when the game no longer plays it the same way. In the tutorial park the
# skater rides to the coach, takes on his challenge, and lands a kickflip, a grab and a manual that ends in an ollie.
# Run it where the game finds its data, with a display: xvfb-run -s '-screen 0 1024x768x24' sh record_coach_challenge.sh GAME
# Check the event log in the user's folder for CHALLENGE_EVENT_SUCCESS before keeping the new vi8record.edp.
set -e
game=${1:?the game executable}
export SDL_VIDEODRIVER=x11
"$game" /WINDOWED /NOMENUS /NOINTRO /EVENTLOG /RECORD &
# The title shows a frame rate once the level runs.
window=$(timeout 200 xdotool search --sync --name 'Zelbrink.* - ')
xdotool windowfocus --sync "$window" \
    sleep 1 keydown Up sleep 0.3 keyup Up sleep 0.2 keydown Right sleep 0.24 keyup Right \
    sleep 3.56 keydown v sleep 0.1 keyup v \
    sleep 4.1 keydown space sleep 0.1 keyup space \
    sleep 0.9 keydown Up sleep 0.3 keyup Up \
    sleep 0.7 keydown space sleep 0.3 keyup space sleep 0.1 keydown c sleep 0.1 keyup c \
    sleep 1 keydown space sleep 0.3 keyup space sleep 0.1 keydown v sleep 0.3 keyup v \
    sleep 0.7 keydown Up sleep 0.1 keyup Up sleep 0.05 keydown Down sleep 0.1 keyup Down \
    sleep 0.35 keydown space sleep 0.3 keyup space sleep 4
# SDL takes SIGTERM for a closed window, which is recorded too.
kill -TERM $!
wait $!
# The rest of the file is zeros: keep a few of them to end the data.
python3 -c "import sys; d = open('vi8record.edp', 'rb').read(); open('coach_challenge.edp', 'wb').write(d.rstrip(b'\0') + bytes(8))"
