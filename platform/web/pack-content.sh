#!/bin/bash
# pack-content.sh SOURCE-CONTENT OUT: the content folder for the web build. Sounds become
# OGG Vorbis (a fraction of the WAV size; SDL2_mixer reads either), the rest is copied.
# Only files newer than their copy are redone; OUT/.stamp changes when anything did.
set -euo pipefail
src=$1 out=$2
command -v sox >/dev/null || { echo "pack-content: sox missing (apt-get install sox)" >&2; exit 1; }
mkdir -p "$out"
changed=0
while IFS= read -r -d '' f; do
    rel=${f#"$src"/}
    case $rel in
        *.wav) dst=$out/${rel%.wav}.ogg ;;
        *.md) continue ;;
        *) dst=$out/$rel ;;
    esac
    [[ -e $dst && ! $f -nt $dst ]] && continue
    mkdir -p "$(dirname "$dst")"
    case $rel in
        *.wav) sox "$f" -C 3 "$dst" ;;
        *) cp "$f" "$dst" ;;
    esac
    changed=1
done < <(find "$src" -type f -print0)
# Files whose source went away.
while IFS= read -r -d '' f; do
    rel=${f#"$out"/}
    [[ $rel == .stamp ]] && continue
    [[ -e $src/$rel || ( $rel == *.ogg && -e $src/${rel%.ogg}.wav ) ]] && continue
    rm -f "$f"; changed=1
done < <(find "$out" -type f -print0)
if [[ $changed == 1 || ! -e $out/.stamp ]]; then date +%s.%N > "$out/.stamp"; fi
