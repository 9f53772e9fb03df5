#!/usr/bin/env python3
"""Builds the library's icon and cursor from their pixel sources.

    ferquill_icon.txt -> ferquill.ico   32 x 32, 16 colours
    hand_cursor.txt   -> hand.cur       32 x 32, monochrome

ferquill_icon.txt: 32 lines of 32 characters, one per pixel, top row first.
A hex digit is an entry of the standard 16-colour palette (0 black, 1 dark
red, 2 dark green, 3 dark yellow, 4 dark blue, 5 dark magenta, 6 dark cyan,
7 light grey, 8 dark grey, 9 red, A green, B yellow, C blue, D magenta,
E cyan, F white); '.' is transparent.

hand_cursor.txt: a line "hotspot X Y", then 32 lines of 32 characters:
'#' black, 'o' white, '.' transparent.

The build uses the committed .ico and .cur; run this script after changing
a pixel source:  python3 gripbar/art/make_art.py
"""
import os
import struct
import sys

SIZE = 32
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]


def read_rows(lines, alphabet):
    rows = [line.rstrip("\n") for line in lines]
    if len(rows) != SIZE or any(len(row) != SIZE for row in rows):
        sys.exit("a pixel source needs 32 lines of 32 characters")
    for row in rows:
        for char in row:
            if char not in alphabet:
                sys.exit("unknown pixel %r" % char)
    return rows


def and_mask(rows, transparent):
    # 1 = screen shows through; rows bottom-up, 4 bytes a row.
    data = b""
    for row in reversed(rows):
        bits = 0
        for char in row:
            bits = (bits << 1) | (1 if char == transparent else 0)
        data += struct.pack(">I", bits)
    return data


def bitmap_header(bit_count, colours):
    # The height counts the colour image and the mask together.
    image_bytes = SIZE * SIZE * bit_count // 8 + SIZE * SIZE // 8
    return struct.pack("<IiiHHIIiiII", 40, SIZE, 2 * SIZE, 1, bit_count, 0, image_bytes, 0, 0, colours, 0)


def palette_bytes(colours):
    return b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in colours)


def icon_image(rows):
    pixels = b""
    for row in reversed(rows):
        indexes = [0 if char == "." else int(char, 16) for char in row]
        pixels += bytes((indexes[i] << 4) | indexes[i + 1] for i in range(0, SIZE, 2))
    return bitmap_header(4, 16) + palette_bytes(PALETTE) + pixels + and_mask(rows, ".")


def cursor_image(rows):
    # Monochrome cursor: mask 0 and colour 0 black, mask 0 and colour 1
    # white, mask 1 and colour 0 transparent.
    pixels = b""
    for row in reversed(rows):
        bits = 0
        for char in row:
            bits = (bits << 1) | (1 if char == "o" else 0)
        pixels += struct.pack(">I", bits)
    return bitmap_header(1, 2) + palette_bytes([(0, 0, 0), (255, 255, 255)]) + pixels + and_mask(rows, ".")


def resource_file(kind, image, colours, plane_or_x, bits_or_y):
    header = struct.pack("<HHH", 0, kind, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, colours, 0, plane_or_x, bits_or_y, len(image), 6 + 16)
    return header + entry + image


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "ferquill_icon.txt")) as source:
        icon_rows = read_rows(source.readlines(), "0123456789ABCDEF.")
    with open(os.path.join(here, "hand_cursor.txt")) as source:
        lines = source.readlines()
    words = lines[0].split()
    if len(words) != 3 or words[0] != "hotspot":
        sys.exit("hand_cursor.txt begins with: hotspot X Y")
    hot_x, hot_y = int(words[1]), int(words[2])
    cursor_rows = read_rows(lines[1:], "#o.")

    with open(os.path.join(here, "ferquill.ico"), "wb") as out:
        out.write(resource_file(1, icon_image(icon_rows), 16, 1, 4))
    with open(os.path.join(here, "hand.cur"), "wb") as out:
        out.write(resource_file(2, cursor_image(cursor_rows), 2, hot_x, hot_y))


if __name__ == "__main__":
    main()
