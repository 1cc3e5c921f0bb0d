#!/usr/bin/env bash
# usage: https.sh PROGRAMS. A server for other machines speaks HTTPS, with a certificate of its own making. The game
# will not talk to it until the player names the authority that signed it.
set -euo pipefail
bin=$1
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d)
trap '[ ! -f "$work/pid" ] || kill "$(cat "$work/pid")"; rm -rf "$work"' EXIT

openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 \
    -keyout "$work/key.pem" -out "$work/certificate.pem" 2>/dev/null
mkfifo "$work/ready"
"$bin/glyph-server" --listen 127.0.0.1:0 --data-dir "$work/server" --cert "$work/certificate.pem" \
    --key "$work/key.pem" >"$work/ready" </dev/null &
echo $! >"$work/pid"
url=$(head -1 "$work/ready")
[[ $url == https://* ]] || { echo "the server did not speak HTTPS: $url"; exit 1; }

suggest="run $here/../profiles/returning.drive
upgrade singleplayer-mode 1
upgrade dictionary 1
store HighScore_ZEN 1
tap Play
tap MenuButtonPiece
tap Suggest a Word
tap Word
type zzz
tap Send"

"$bin/glyph-drive" --data-dir "$work/doubting" --server "$url" - <<END
allow PlayGamesPlatform.Authenticate failed
$suggest
expect Could not sign in to the game server.
END

"$bin/glyph-drive" --data-dir "$work/trusting" --server "$url" --server-ca "$work/certificate.pem" - <<END
$suggest
expect Your suggestion has been received!
END
