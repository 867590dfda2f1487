#!/usr/bin/env python3
"""Draws the program icon, a clock face at ten past ten, and writes it as a
Windows .ico holding one image for each size Windows asks for, from 256 down
to 16 pixels, in 32-bit colour with alpha.

    python3 tools/icons/make_clock_icon.py common/resources/clock.ico

Every size is drawn afresh from the shapes, never scaled from another, and
the small ones are simplified to stay legible: a relatively wider rim,
bolder hands, four lighter hour marks instead of twelve and no second hand
below 32 pixels; only the largest has a mark for every minute. The 256-pixel image is
stored as PNG, as Windows expects of that size; the others as bitmaps.
"""
import struct
import sys
import zlib

from drawing import disc, intersection, line, point_at, render, ring, union

SIZES = (256, 64, 48, 40, 32, 24, 20, 16)  # largest first

RIM = (28, 64, 140)
FACE = (250, 250, 246)
MARK = (40, 40, 48)
# Below 32 pixels the quarter marks lie next to the hands: a lighter grey
# keeps them from merging into one dark shape.
SMALL_MARK = (140, 140, 150)
HAND = (24, 24, 32)
SECOND = (200, 30, 30)


def samples_per_axis(size):
    """Supersampling for smooth edges. The largest image has pixels small
    beside its shapes, so fewer samples each are enough and save most of the
    running time."""
    return 4 if size > 64 else 8


def clock_layers(size):
    """Layers from back to front: (colour, shape in unit coordinates)."""
    pixel = 1 / size

    def at_least(unit, pixels):
        # Widths are given for the large sizes; at small ones, a line thinner
        # than a pixel or two would fade into the face.
        return max(unit, pixels * pixel)

    def even_pixels(unit):
        # The centre lies between two pixels, so a vertical or horizontal
        # stroke through it stays crisp only as an even number of pixels wide.
        return max(2, 2 * round(unit * size / 2)) * pixel

    c = 0.5
    r = 0.48
    rim = max(2, round(size * 0.08)) * pixel  # whole pixels keep the inner edge even
    face = r - rim

    def hand(angle, length, width, tail=0.0):
        return line(*point_at(c, c, tail, angle + 180), *point_at(c, c, length, angle), width)

    def ticks(count, length, width):
        outer = face - 0.02
        inner = outer - length
        strokes = [line(*point_at(c, c, inner, angle), *point_at(c, c, outer, angle), width)
                   for angle in (i * 360 / count for i in range(count))]
        # The ring is a cheap test that rules out most points before the strokes.
        return intersection(ring(c, c, outer - length / 2, length + width), union(*strokes))

    layers = [
        (RIM, disc(c, c, r)),
        (FACE, disc(c, c, face)),
    ]
    if size >= 128:
        layers.append((MARK, ticks(60, 0.03, 0.008)))
    if size >= 32:
        layers.append((MARK, ticks(12, 0.04, 0.05)))
    layers.append((MARK if size >= 32 else SMALL_MARK, ticks(4, 0.09, even_pixels(0.05))))
    layers += [
        (HAND, hand(305, 0.24, at_least(0.075, 2.2))),  # hour hand at ten
        (HAND, hand(60, 0.33, at_least(0.055, 1.6))),   # minute hand at ten past
    ]
    if size >= 32:
        layers.append((SECOND, hand(180, 0.34, even_pixels(0.022), 0.08 if size >= 48 else 0)))
    layers.append((HAND, disc(c, c, at_least(0.045, 1))))
    return layers


def draw(size):
    return render(size, samples_per_axis(size), clock_layers(size))


def bitmap_image(size, pixels):
    """A BITMAPINFOHEADER image: colour rows bottom-up, then the AND mask."""
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    colour = b"".join(struct.pack("<BBBB", b, g, r, a)
                      for row in reversed(pixels) for (r, g, b, a) in row)
    mask_row_bytes = ((size + 31) // 32) * 4
    mask = b""
    for row in reversed(pixels):
        bits = 0
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                bits |= 1 << (mask_row_bytes * 8 - 1 - x)
        mask += bits.to_bytes(mask_row_bytes, "big")
    return header + colour + mask


def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def png_image(size, pixels):
    """An RGBA PNG, each row unfiltered."""
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    rows = b"".join(b"\0" + bytes(channel for pixel in row for channel in pixel) for row in pixels)
    return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header)
            + png_chunk(b"IDAT", zlib.compress(rows, 9)) + png_chunk(b"IEND", b""))


def icon_image(size):
    encode = png_image if size >= 256 else bitmap_image
    return encode(size, draw(size))


def icon_file(sizes):
    images = [icon_image(size) for size in sizes]
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries = b""
    for size, data in zip(sizes, images):
        side = size % 256  # the directory writes 256 as 0
        entries += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return directory + entries + b"".join(images)


def main():
    with open(sys.argv[1], "wb") as f:
        f.write(icon_file(SIZES))


if __name__ == "__main__":
    main()
