#!/usr/bin/env python3
"""Writes the menu pictures: 64x64 pixels, 8 bits per pixel in a grey
palette, black drawing on white with smooth edges. The program scales each
one down to the menu's check-mark size, from about 15 pixels up, so these are
the source for every display scale rather than pixel art for one.

    python3 tools/icons/make_menu_bitmaps.py orvanta/resources/menu

Bitmap 11 is the empty check box and 12 the ticked one, used by items that
switch on and off; the others are small pictures of their items' actions.

The shapes are laid out on a grid of 15 units, the check-mark size at 100 %,
so that a stroke one unit wide on whole units comes out as one black pixel
there, and two at 200 %. As the 13-pixel art these pictures replace, they
keep a margin of about a unit.
"""
import os
import struct
import sys

from drawing import (arc, box, difference, disc, ellipse_outline, frame, intersection, line,
                     polygon, polyline, render, ring, union)

SIZE = 64
SAMPLES = 8  # supersampling per axis, for smooth edges
GRID = 15
STROKE = 1


def camera():
    return union(
        box(5, 2, 9, 4),                        # viewfinder
        frame(1, 4, 14, 13, STROKE),
        ring(7.5, 8.5, 2, STROKE),              # lens
    )


def clipboard():
    return union(
        frame(2, 2, 13, 13, STROKE),
        box(6, 1, 9, 2), box(5, 2, 10, 4),      # clip
        box(4, 6, 11, 7),                       # lines of writing
        box(4, 8, 11, 9),
        box(4, 10, 9, 11),
    )


def clock():
    return union(
        ring(7.5, 7.5, 6, STROKE),
        box(7, 3, 8, 8),                        # at three o'clock
        box(7, 7, 11, 8),
    )


def about():
    return union(
        ring(7.5, 7.5, 6, STROKE),
        disc(7.5, 4.3, 0.9),                    # the letter i
        box(6, 6, 8, 7), box(7, 6, 8, 11), box(6, 10, 9, 11),
    )


def keyboard():
    top_row = [box(x, 6, x + 1, 7) for x in (3, 5, 7, 9, 11)]
    bottom_row = [box(3, 8, 4, 9), box(5, 8, 10, 9), box(11, 8, 12, 9)]  # space bar in the middle
    return union(frame(1, 4, 14, 11, STROKE), *top_row, *bottom_row)


def screen(picture):
    """A monitor on a stand, with the picture on its screen."""
    return union(
        frame(1, 1, 14, 10, STROKE),
        box(6, 10, 9, 12),                      # neck
        box(4, 12, 11, 13),                     # foot
        picture,
    )


def covered_screen():
    return screen(union(box(3, 3, 12, 4), box(3, 5, 12, 6), box(3, 7, 12, 8)))


def moon_and_star():
    crescent = difference(disc(7, 8.5, 5.5), disc(9.8, 6, 4.6))
    star = polygon([(12, 1), (12.6, 2.9), (14, 3.5), (12.6, 4.1),
                    (12, 6), (11.4, 4.1), (10, 3.5), (11.4, 2.9)])
    return union(crescent, star)


def globe():
    c, r = 7.5, 6
    return union(
        ring(c, c, r, STROKE),
        ellipse_outline(c, c, 2, r, STROKE),    # meridian
        intersection(disc(c, c, r), union(box(1, 5, 14, 6), box(1, 9, 14, 10))),  # parallels
    )


def calendar():
    return union(
        frame(1, 2, 14, 13, STROKE),
        box(1, 2, 14, 4),                       # the month's title
        box(5, 4, 6, 13), box(9, 4, 10, 13),    # between the days
        box(1, 6, 14, 7), box(1, 9, 14, 10),
    )


def screen_with_clock():
    # A dark dial with light hands: a ring this small with dark hands inside
    # it would blur into one grey spot.
    hands = union(box(7, 3.5, 8, 6), box(7, 5, 9.5, 6))
    return screen(difference(disc(7.5, 5.5, 2.6), hands))


def check_box():
    return frame(2, 2, 13, 13, STROKE)


def ticked_check_box():
    return union(check_box(), polyline([(4.6, 7.4), (6.6, 9.4), (10.4, 5)], 1.6))


def sliders():
    return union(
        box(4, 2, 5, 13), box(3, 4, 6, 6),      # each a track and its knob
        box(10, 2, 11, 13), box(9, 7, 12, 9),
    )


def power():
    return union(
        arc(7.5, 8.5, 5, STROKE, 40, 320),
        line(7.5, 1.5, 7.5, 8, STROKE),
    )


PICTURES = {
    1: camera,
    2: clipboard,
    3: clock,
    4: about,
    5: keyboard,
    6: covered_screen,
    7: moon_and_star,
    8: globe,
    9: calendar,
    10: screen_with_clock,
    11: check_box,
    12: ticked_check_box,
    13: sliders,
    15: power,
}


def grey_rows(picture):
    """Rows of grey levels, top row first: 0 where the picture covers a pixel
    fully, 255 where it leaves it white."""
    shape = picture()
    on_grid = lambda x, y: shape(x * GRID, y * GRID)
    pixels = render(SIZE, SAMPLES, [((0, 0, 0), on_grid)])
    return [bytes(255 - alpha for (_, _, _, alpha) in row) for row in pixels]


def bitmap_file(rows):
    """An 8-bit bottom-up BMP whose palette entry i is the grey RGB(i, i, i)."""
    padding = b"\0" * (-SIZE % 4)
    pixels = b"".join(row + padding for row in reversed(rows))
    palette = b"".join(struct.pack("<BBBB", i, i, i, 0) for i in range(256))
    info = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE, 1, 8, 0, len(pixels), 2835, 2835, 256, 0)
    offset = 14 + len(info) + len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    return header + info + palette + pixels


def main():
    folder = sys.argv[1]
    for number, picture in PICTURES.items():
        with open(os.path.join(folder, "menu%02d.bmp" % number), "wb") as f:
            f.write(bitmap_file(grey_rows(picture)))


if __name__ == "__main__":
    main()
