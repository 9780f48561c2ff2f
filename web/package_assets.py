#!/usr/bin/python3
"""Makes the browser package's asset folder from the desktop build's assets.

Every file is copied as it is, except the largest ones, which are most of the download:
- the font collections become one face each (the one the game draws with) cut down to the
  characters the game's texts use. The characters are collected from the readable texts
  (content/ and the strings in src/) every time, so a new text never loses its glyphs;
- long sounds (the music) become Ogg Vorbis (the game looks for .ogg where there is no .wav);
  short effects stay as they are, so they start without a decode.

usage: package_assets.py HOST_ASSETS OUT_DIR STAMP TEXT_DIR...
The stamp is touched only when something in OUT_DIR changed, so the link that packs OUT_DIR
runs again only then.
"""
import hashlib
import os
import shutil
import subprocess
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

# The face of the CJK collections the game opens (Simplified Chinese; it covers Latin too).
COLLECTION_FACE = 2
TEXT_SUFFIXES = {'.json', '.csv', '.txt', '.cpp', '.h', '.md'}
# Sounds at least this long in bytes are encoded (the music; the effects are far shorter).
ENCODE_SOUNDS_FROM = 256 * 1024


def collect_characters(text_dirs):
    chars = {chr(c) for c in range(0x20, 0x7F)}  # every printable ASCII character: numbers, names
    chars.update('\u00a0\u2026\u00d7\u00b7\u2014\u2013\u201c\u201d\u2018\u2019')
    for top in text_dirs:
        for root, _, files in os.walk(top):
            for name in files:
                if os.path.splitext(name)[1] not in TEXT_SUFFIXES:
                    continue
                with open(os.path.join(root, name), encoding='utf-8', errors='ignore') as f:
                    chars.update(c for c in f.read() if ord(c) >= 0x20 and not 0xD800 <= ord(c) < 0xE000)
    return ''.join(sorted(chars))


def file_digest(path):
    h = hashlib.sha256()
    with open(path, 'rb') as f:
        for block in iter(lambda: f.read(1 << 20), b''):
            h.update(block)
    return h.hexdigest()


def subset_face(source, target, chars):
    options = subset.Options()
    options.font_number = COLLECTION_FACE
    options.layout_features = ['*']
    options.name_IDs = ['*']
    options.notdef_outline = True
    options.hinting = True
    font = TTFont(source, fontNumber=COLLECTION_FACE, lazy=True)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=chars)
    subsetter.subset(font)
    font.save(target)


def encode_sound(source, target):
    subprocess.run(['sox', source, '-C', '4', target], check=True)


# Output name, a key of what makes it, and the function that makes it, for a file that is not
# copied as it is; None for a plain copy.
def conversion(source, rel, chars):
    if rel.endswith('.ttc'):
        key = hashlib.sha256((file_digest(source) + chars).encode()).hexdigest()
        return rel[:-4] + '.ttf', key, lambda target: subset_face(source, target, chars)
    if rel.startswith('Sounds' + os.sep) and rel.endswith('.wav') and os.path.getsize(source) >= ENCODE_SOUNDS_FROM \
            and shutil.which('sox'):
        return rel[:-4] + '.ogg', file_digest(source), lambda target: encode_sound(source, target)
    return None


def main():
    host, out, stamp, *text_dirs = sys.argv[1:]
    if not os.path.isdir(host):
        sys.exit(f'package_assets: {host} is not an assets folder (build the desktop assets first)')
    chars = collect_characters(text_dirs)
    changed = False
    wanted = set()
    for root, _, files in os.walk(host):
        for name in files:
            source = os.path.join(root, name)
            rel = os.path.relpath(source, host)
            made = conversion(source, rel, chars)
            if made:
                rel, key, make = made
                target = os.path.join(out, rel)
                wanted.add(rel)
                key_file = os.path.join(out + '-keys', rel + '.key')
                if os.path.exists(target) and os.path.exists(key_file) and open(key_file).read() == key:
                    continue
                os.makedirs(os.path.dirname(target), exist_ok=True)
                os.makedirs(os.path.dirname(key_file), exist_ok=True)
                make(target)
                with open(key_file, 'w') as f:
                    f.write(key)
                print(f'package_assets: {rel}: {os.path.getsize(target) // 1024} KiB')
                changed = True
                continue
            target = os.path.join(out, rel)
            wanted.add(rel)
            st = os.stat(source)
            if os.path.exists(target):
                tt = os.stat(target)
                if tt.st_size == st.st_size and int(tt.st_mtime) == int(st.st_mtime):
                    continue
            os.makedirs(os.path.dirname(target), exist_ok=True)
            shutil.copy2(source, target)
            changed = True
    # Files the host build no longer makes leave the package too.
    for root, _, files in os.walk(out):
        for name in files:
            rel = os.path.relpath(os.path.join(root, name), out)
            if rel not in wanted:
                os.remove(os.path.join(root, name))
                changed = True
    if changed or not os.path.exists(stamp):
        with open(stamp, 'w') as f:
            f.write(str(len(wanted)))


if __name__ == '__main__':
    main()
