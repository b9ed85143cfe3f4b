#!/bin/sh
# Rebuilds the foreign model files and their pictures from the sources in this folder. The tests
# read the files as they are checked in; only this script needs the tools:
#   assimp-utils  assimp's exporter: crate.obj -> crate-assimp.3ds, shapes.obj -> shapes-assimp.3ds
#   lib3ds-dev    with gcc, fold-lib3ds.c -> fold-lib3ds.3ds
#   python3       the pictures crate.png, maps/brick.bmp (24 bits) and hide.bmp (8-bit palette)
# The SMD files (critter-*.smd) are written by hand: critter-plain.smd in the plain vertex form,
# critter-source.smd in Source's form with weights and CRLF line ends, critter-wag.smd an
# animation of the same bones.
set -eu
cd "$(dirname "$0")"

python3 - <<'PY'
import struct, zlib

def png(path, rows):
    raw = b"".join(b"\0" + bytes(c for pixel in row for c in pixel) for row in rows)
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    header = struct.pack(">IIBBBBB", len(rows[0]), len(rows), 8, 2, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
                + chunk(b"IEND", b""))

def bmp(path, rows, palette=None):
    # Rows bottom first, each padded to four bytes; colours stored blue first.
    depth = 8 if palette else 24
    width = len(rows[0])
    stride = (width * depth // 8 + 3) & ~3
    table = b"".join(bytes((b, g, r, 0)) for r, g, b in palette) if palette else b""
    pixels = b""
    for row in reversed(rows):
        line = bytes(row) if palette else b"".join(bytes((b, g, r)) for r, g, b in row)
        pixels += line + b"\0" * (stride - len(line))
    offset = 14 + 40 + len(table)
    with open(path, "wb") as f:
        f.write(b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset))
        f.write(struct.pack("<IiiHHIIiiII", 40, width, len(rows), 1, depth, 0, len(pixels), 2835, 2835,
                            len(palette) if palette else 0, 0))
        f.write(table + pixels)

red, yellow = (255, 0, 0), (255, 255, 0)
png("crate.png", [[red, red], [yellow, yellow]])  # top row red: v = 1 is the picture's top
bmp("maps/brick.bmp", [[(150, 75, 30)] * 2] * 2)
bmp("hide.bmp", [[1, 1], [1, 1]], palette=[(0, 0, 0), (255, 128, 0)])
PY

assimp export crate.obj crate-assimp.3ds >/dev/null
assimp export shapes.obj shapes-assimp.3ds >/dev/null

build=$(mktemp -d)
trap 'rm -rf "$build"' EXIT
gcc -std=c99 -Wall -Wextra -o "$build/fold-lib3ds" fold-lib3ds.c -l3ds
"$build/fold-lib3ds" fold-lib3ds.3ds
