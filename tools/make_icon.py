#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Krevona File Finder developers
"""Draws an SVG picture at several sizes with rsvg-convert and writes them as one
Windows icon file (.ico), for the resources of the Windows programs.

Each size is drawn from the SVG itself, so every size is sharp, not a scaled copy of
another. Sizes below 256 are stored as 32-bit bitmaps with their alpha channel and a
1-bit mask (what every Windows version reads); 256 is stored as PNG, as Windows does.

Usage: make_icon.py --rsvg PATH --sizes 16,32,48 IN.svg OUT.ico
"""
import argparse
import os
import struct
import subprocess
import sys
import tempfile
import zlib

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def render(rsvg, svg, size, folder):
    """The SVG drawn at size x size pixels, as PNG bytes."""
    out = os.path.join(folder, f"{size}.png")
    subprocess.run([rsvg, "-w", str(size), "-h", str(size), "-f", "png", "-o", out, svg],
                   check=True)
    with open(out, "rb") as f:
        return f.read()


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def decode_rgba(png):
    """(width, height, rows of RGBA bytes) of an 8-bit RGBA, non-interlaced PNG."""
    if not png.startswith(PNG_SIGNATURE):
        raise ValueError("not a PNG file")
    pos, data, header = len(PNG_SIGNATURE), b"", None
    while pos < len(png):
        length, kind = struct.unpack(">I4s", png[pos:pos + 8])
        body = png[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            data += body
        elif kind == b"IEND":
            break
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour != 6 or interlace != 0:
        raise ValueError("only 8-bit RGBA PNG without interlacing is read")
    raw = zlib.decompress(data)
    stride, bpp = width * 4, 4
    rows, previous, pos = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[pos], bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            left = line[i - bpp] if i >= bpp else 0
            up = previous[i]
            corner = previous[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                line[i] = (line[i] + paeth(left, up, corner)) & 0xFF
        rows.append(bytes(line))
        previous = line
    return width, height, rows


def bitmap_entry(png):
    """An icon image as a DIB: header, BGRA rows bottom-up, then the AND mask."""
    width, height, rows = decode_rgba(png)
    mask_stride = ((width + 31) // 32) * 4
    header = struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, 32, 0,
                         width * height * 4 + mask_stride * height, 0, 0, 0, 0)
    colour, mask = bytearray(), bytearray()
    for row in reversed(rows):
        bits = bytearray(mask_stride)
        for x in range(width):
            r, g, b, a = row[4 * x:4 * x + 4]
            colour += bytes((b, g, r, a))
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    return header + bytes(colour) + bytes(mask)


def write_icon(images, out):
    """images: (size, bytes of the image) in the order of the icon's directory."""
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries, blobs = b"", b""
    for size, blob in images:
        side = 0 if size >= 256 else size
        entries += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(blob), offset)
        offset += len(blob)
        blobs += blob
    with open(out, "wb") as f:
        f.write(directory + entries + blobs)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--rsvg", default="rsvg-convert")
    parser.add_argument("--sizes", required=True)
    parser.add_argument("svg")
    parser.add_argument("ico")
    args = parser.parse_args()
    sizes = sorted({int(s) for s in args.sizes.split(",")}, reverse=True)
    images = []
    with tempfile.TemporaryDirectory() as folder:
        for size in sizes:
            png = render(args.rsvg, args.svg, size, folder)
            images.append((size, png if size >= 256 else bitmap_entry(png)))
    write_icon(images, args.ico)
    return 0


if __name__ == "__main__":
    sys.exit(main())
