#!/bin/bash
# pack-content.sh SOURCE-CONTENT OUT: the content folder for the web build. Sounds become
# OGG Vorbis (a fraction of the WAV size; SDL2_mixer reads either), what the game reads only
# when it checks its content (the catalogues' template, notes) is left out, the rest is
# copied. Only files newer than their copy are redone; OUT/.stamp changes when anything did.
set -euo pipefail
src=$1 out=$2
command -v sox >/dev/null || { echo "pack-content: sox missing (apt-get install sox)" >&2; exit 1; }
# Vorbis quality by folder: the music is long and plain (soft tones), and at 0 it sounds as
# it does at 3 for a quarter less; the short effects and voices keep a little more.
quality() { case $1 in sounds/music/*) echo 0 ;; *) echo 1 ;; esac; }
# A change of how files are made redoes them all.
recipe="sounds: music 0, others 1; no .pot, no .md"
if [[ ! -e $out/.recipe || $(cat "$out/.recipe") != "$recipe" ]]; then rm -rf "$out"; fi
mkdir -p "$out"
echo "$recipe" > "$out/.recipe"
changed=0
skipped() { [[ $1 == *.md || $1 == *.pot ]]; }
while IFS= read -r -d '' f; do
    rel=${f#"$src"/}
    skipped "$rel" && continue
    case $rel in
        *.wav) dst=$out/${rel%.wav}.ogg ;;
        *) dst=$out/$rel ;;
    esac
    [[ -e $dst && ! $f -nt $dst ]] && continue
    mkdir -p "$(dirname "$dst")"
    case $rel in
        *.wav) sox "$f" -C "$(quality "$rel")" "$dst" ;;
        *) cp "$f" "$dst" ;;
    esac
    changed=1
done < <(find "$src" -type f -print0)
# Files whose source went away.
while IFS= read -r -d '' f; do
    rel=${f#"$out"/}
    [[ $rel == .stamp || $rel == .recipe ]] && continue
    [[ -e $src/$rel || ( $rel == *.ogg && -e $src/${rel%.ogg}.wav ) ]] && ! skipped "$rel" && continue
    rm -f "$f"; changed=1
done < <(find "$out" -type f -print0)
if [[ $changed == 1 || ! -e $out/.stamp ]]; then date +%s.%N > "$out/.stamp"; fi
