#!/usr/bin/env python3
"""Writes FERQUILL's bitmaps, cursors and icon from their text drawings.

Run it from anywhere after changing a drawing:  python3 resources/art/make_art.py
The build compiles the files it writes (they are committed), not the drawings.

Drawings are one character per pixel. Colour images use the sixteen colours of
the standard 16-colour palette, named by the letters below; '.' is the
background (the button face in the tool strips, transparent in the icon).
Cursors are monochrome: '.' transparent, 'k' black, 'w' white, 'x' inverted.
"""
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))

# Letter -> (palette index, RGB). The order is that of the 16-colour palette.
COLOURS = {
    'k': (0, (0, 0, 0)), 'r': (1, (128, 0, 0)), 'g': (2, (0, 128, 0)),
    'y': (3, (128, 128, 0)), 'b': (4, (0, 0, 128)), 'm': (5, (128, 0, 128)),
    'c': (6, (0, 128, 128)), 's': (7, (192, 192, 192)), 'd': (8, (128, 128, 128)),
    'R': (9, (255, 0, 0)), 'G': (10, (0, 255, 0)), 'Y': (11, (255, 255, 0)),
    'B': (12, (0, 0, 255)), 'M': (13, (255, 0, 255)), 'C': (14, (0, 255, 255)),
    'w': (15, (255, 255, 255)),
}
PALETTE = [rgb for _, rgb in sorted(COLOURS.values())]

# The tool tables of the program, in their order: a drawing file must hold one
# block per tool, in this order, or the strips would put images on wrong tools.
TOOLBAR_IDS = [4000, 4001, 4005, 4011, 4065, 4066, 4067, 4068, 4070, 4071, 4027,
               4028, 4073, 4074, 4072, 4077, 4078, 3998, 3999, 4069, 4076]
BIGBAR_IDS = [5312, 5322, 5301, 5326, 5300, 5349, 5344, 5345, 5314, 5332, 5336,
              5339, 5316, 5341, 5317, 5350, 5342, 5343, 5328, 5329, 5355, 5359,
              5354, 5358, 5361, 5351, 5353, 5360, 5308, 5338, 5303, 5304, 5302,
              5305, 5306, 5307, 5364, 5365, 5366, 5362, 5363, 5313, 5309, 5333,
              5311, 5367, 5322, 5323, 5337, 5337, 5337, 5337, 5337, 5337, 5310,
              5335, 5346, 5320, 5334, 5347, 5327, 5348, 5340, 5331, 5318, 5368,
              5330, 5369]
# The buttons of a plot window: bitmap name, width and height, and whether it
# has a disabled look.
PLOT_BUTTONS = [('SET', 26, 22, False), ('RESTORE', 26, 22, False), ('OFF', 17, 13, True),
                ('LARROW', 12, 13, True), ('RARROW', 12, 13, True), ('UARROW', 12, 13, True),
                ('MAN', 17, 12, False), ('AUTO', 24, 12, False), ('DARROW', 12, 12, True)]
CURSOR_IDS = ['3', '4', '5', '6', '7', '8', '9', '10', '11', '12', '13', '14', 'HELP']

# Cell sizes the tool windows cut the strips by: the tool bar takes
# width / (tools + 1) by height / 4, the big bar width / 8 by height / 17.
TOOL_CELL = (24, 22)
TOOL_GLYPH = (16, 16)
RUN_GLYPH_WIDTH = 40          # the last tool bar tool is two cells wide
BIG_CELL = (31, 30)
BIG_GLYPH = (25, 24)


class DrawingError(Exception):
    pass


def read_blocks(name):
    """Blocks of a drawing file: [(header words, rows)], '#' lines are comments."""
    blocks = []
    path = os.path.join(HERE, name)
    with open(path, encoding='ascii') as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip('\n')
            if line.startswith('#'):
                continue
            if line.startswith('== '):
                blocks.append((line[3:].split(), [], number))
            elif line:
                if not blocks:
                    raise DrawingError(f'{name}:{number}: pixels before the first block')
                blocks[-1][1].append(line)
    return blocks


def check_size(name, block, width, height, allowed):
    words, rows, number = block
    if len(rows) != height or any(len(r) != width for r in rows):
        raise DrawingError(f'{name}:{number}: block {" ".join(words)} must be '
                           f'{width} x {height}')
    for r in rows:
        for ch in r:
            if ch not in allowed:
                raise DrawingError(f'{name}:{number}: unknown colour {ch!r}')


def is_dark(ch):
    """Whether a colour is drawn black on a monochrome display (grey counts as
    dark so that outlines drawn in grey survive; lime and cyan count as light)."""
    r, g, b = COLOURS[ch][1]
    return (299 * r + 587 * g + 114 * b) // 1000 < 140


class Image:
    """A grid of palette indices."""

    def __init__(self, width, height, fill):
        self.width, self.height = width, height
        self.px = [[fill] * width for _ in range(height)]

    def set(self, x, y, index):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.px[y][x] = index

    def get(self, x, y):
        return self.px[y][x]


def index_of(ch):
    return COLOURS[ch][0]


BLACK, SILVER, GREY, WHITE = index_of('k'), index_of('s'), index_of('d'), index_of('w')


def button_frame(img, x0, y0, w, h, pressed):
    """Win95-style 3-D edge: raised (light top-left) or sunken."""
    x1, y1 = x0 + w - 1, y0 + h - 1
    light, dark, outer = (WHITE, GREY, BLACK)
    for x in range(x0, x1 + 1):
        img.set(x, y0, outer if pressed else light)
        img.set(x, y1, light if pressed else outer)
        if pressed:
            img.set(x, y0 + 1, dark)
        else:
            img.set(x, y1 - 1, dark)
    for y in range(y0, y1 + 1):
        img.set(x0, y, outer if pressed else light)
        img.set(x1, y, light if pressed else outer)
        if pressed:
            img.set(x0 + 1, y, dark)
        else:
            img.set(x1 - 1, y, dark)
    if pressed:
        img.set(x1, y0, light)
        img.set(x0, y1, light)
    else:
        img.set(x1, y0, outer)
        img.set(x0, y1, outer)


def etched(rows):
    """Pixels a disabled tool keeps: black lines and the edges of coloured
    areas, so a filled shape stays an outline instead of a grey blot."""
    keep = set()
    h, w = len(rows), len(rows[0])
    for y in range(h):
        for x in range(w):
            ch = rows[y][x]
            if ch == '.':
                continue
            around = [rows[y + dy][x + dx] if 0 <= x + dx < w and 0 <= y + dy < h else '.'
                      for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))]
            if any(a != ch for a in around) and (ch == 'k' or '.' in around or 'k' not in around):
                keep.add((x, y))
    return keep


def put_glyph(img, rows, x0, y0, look):
    """Glyph pixels onto the face; disabled draws it etched in grey."""
    if look == 'disabled':
        keep = etched(rows)
        for x, y in keep:
            if (x + 1, y + 1) not in keep:
                img.set(x0 + x + 1, y0 + y + 1, WHITE)
        for x, y in keep:
            img.set(x0 + x, y0 + y, GREY)
        return
    for y, r in enumerate(rows):
        for x, ch in enumerate(r):
            if ch != '.':
                img.set(x0 + x, y0 + y, index_of(ch))


def tool_cell(img, rows, cx, cy, w, h, look):
    """One tool in one look: normal, pressed, checked or disabled."""
    pressed = look in ('pressed', 'checked')
    for y in range(cy, cy + h):
        for x in range(cx, cx + w):
            checker = look == 'checked' and (x + y) % 2 == 0
            img.set(x, y, WHITE if checker else SILVER)
    button_frame(img, cx, cy, w, h, pressed)
    gw, gh = len(rows[0]), len(rows)
    gx = cx + (w - gw) // 2 + (1 if pressed else 0)
    gy = cy + (h - gh) // 2 + (1 if pressed else 0)
    put_glyph(img, rows, gx, gy, look)


LOOKS = ['normal', 'pressed', 'checked', 'disabled']


def toolbar_strip(blocks):
    cw, ch = TOOL_CELL
    img = Image(cw * (len(blocks) + 1), ch * len(LOOKS), SILVER)
    for row, look in enumerate(LOOKS):
        for i, (_, rows, _) in enumerate(blocks):
            width = 2 * cw if i == len(blocks) - 1 else cw
            tool_cell(img, rows, i * cw, row * ch, width, ch, look)
    return img


def toolbar_mono_strip(blocks):
    """The tool bar for monochrome displays, drawn in black on white."""
    cw, ch = TOOL_CELL
    img = Image(cw * (len(blocks) + 1), ch * len(LOOKS), 1)
    for row, look in enumerate(LOOKS):
        for i, (_, rows, _) in enumerate(blocks):
            w = 2 * cw if i == len(blocks) - 1 else cw
            x0, y0 = i * cw, row * ch
            pressed = look in ('pressed', 'checked')
            for y in range(y0, y0 + ch):
                for x in range(x0, x0 + w):
                    dot = look == 'checked' and y % 2 == 0 and (x + y) % 4 == 0
                    img.set(x, y, 0 if dot else 1)
            for x in range(x0, x0 + w):
                img.set(x, y0, 0)
                img.set(x, y0 + ch - 1, 0)
            for y in range(y0, y0 + ch):
                img.set(x0, y, 0)
                img.set(x0 + w - 1, y, 0)
            for x in range(x0, x0 + w):      # the heavy edge shows which way it stands
                img.set(x, y0 + 1 if pressed else y0 + ch - 2, 0)
            for y in range(y0, y0 + ch):
                img.set(x0 + 1 if pressed else x0 + w - 2, y, 0)
            gw, gh = len(rows[0]), len(rows)
            gx = x0 + (w - gw) // 2 + (1 if pressed else 0)
            gy = y0 + (ch - gh) // 2 + (1 if pressed else 0)
            if look == 'disabled':
                for x, y in etched(rows):
                    if (x + y) % 2 == 0:
                        img.set(gx + x, gy + y, 0)
                continue
            for y, r in enumerate(rows):
                for x, c in enumerate(r):
                    if c != '.':
                        img.set(gx + x, gy + y, 0 if is_dark(c) else 1)
    return img


def bigbar_strip(blocks):
    cw, ch = BIG_CELL
    img = Image(cw * 8, ch * 17, SILVER)
    for i, (_, rows, _) in enumerate(blocks):
        col, row = i % 4, i // 4
        tool_cell(img, rows, col * cw, row * ch, cw, ch, 'normal')
        tool_cell(img, rows, (col + 4) * cw, row * ch, cw, ch, 'pressed')
    return img


def plot_button_images(blocks):
    """(file name, image) of every look of every plot-window button."""
    names = [b[0][0] for b in blocks]
    if names != [b[0] for b in PLOT_BUTTONS]:
        raise DrawingError(f'plot_buttons.txt: buttons must be {[b[0] for b in PLOT_BUTTONS]}, found {names}')
    images = []
    for (name, w, h, greyed), (_, rows, number) in zip(PLOT_BUTTONS, blocks):
        if any(len(r) != len(rows[0]) for r in rows) or len(rows[0]) > w - 4 or len(rows) > h - 4:
            raise DrawingError(f'plot_buttons.txt:{number}: {name} must be even rows within {w - 4} x {h - 4}')
        for r in rows:
            for ch in r:
                if ch not in COLOURS and ch != '.':
                    raise DrawingError(f'plot_buttons.txt:{number}: unknown colour {ch!r}')
        looks = [('', 'normal'), ('p', 'pressed')] + ([('x', 'disabled')] if greyed else [])
        for suffix, look in looks:
            img = Image(w, h, SILVER)
            tool_cell(img, rows, 0, 0, w, h, look)
            images.append((f'plot_{name.lower()}{suffix}.bmp', img))
    return images


def dib_rows(img, bits):
    """Bottom-up rows of palette indices packed at 1 or 4 bits, 32-bit aligned."""
    data = bytearray()
    per_byte = 8 // bits
    stride = ((img.width * bits + 31) // 32) * 4
    for y in range(img.height - 1, -1, -1):
        row = bytearray(stride)
        for x in range(img.width):
            shift = 8 - bits * (x % per_byte + 1)
            row[x // per_byte] |= img.get(x, y) << shift
        data += row
    return bytes(data)


def palette_bytes(colours):
    return b''.join(struct.pack('<BBBB', b, g, r, 0) for r, g, b in colours)


def info_header(width, height, bits, image_bytes, colours):
    return struct.pack('<IiiHHIIiiII', 40, width, height, 1, bits, 0, image_bytes,
                       0, 0, colours, 0)


def bmp_bytes(img, bits, colours):
    pixels = dib_rows(img, bits)
    pal = palette_bytes(colours)
    offset = 14 + 40 + len(pal)
    head = struct.pack('<2sIHHI', b'BM', offset + len(pixels), 0, 0, offset)
    return head + info_header(img.width, img.height, bits, len(pixels), len(colours)) + pal + pixels


def mask_image(rows, transparent):
    m = Image(len(rows[0]), len(rows), 0)
    for y, r in enumerate(rows):
        for x, ch in enumerate(r):
            m.px[y][x] = 1 if ch in transparent else 0
    return m


def icon_image_bytes(rows):
    """One 4-bit icon image: header (double height), palette, colours, mask."""
    colour = Image(len(rows[0]), len(rows), 0)
    for y, r in enumerate(rows):
        for x, ch in enumerate(r):
            colour.px[y][x] = 0 if ch == '.' else index_of(ch)
    xor = dib_rows(colour, 4)
    andm = dib_rows(mask_image(rows, '.'), 1)
    return (info_header(colour.width, 2 * colour.height, 4, len(xor) + len(andm), 16)
            + palette_bytes(PALETTE) + xor + andm)


def ico_bytes(images):
    out = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    bodies = []
    for rows in images:
        body = icon_image_bytes(rows)
        w, h = len(rows[0]), len(rows)
        out += struct.pack('<BBBBHHII', w, h, 16, 0, 1, 4, len(body), offset)
        offset += len(body)
        bodies.append(body)
    return out + b''.join(bodies)


def cur_bytes(rows, hot_x, hot_y):
    """A 32 x 32 monochrome cursor: XOR image then AND mask, both 1 bit."""
    xor = Image(32, 32, 0)
    for y, r in enumerate(rows):
        for x, ch in enumerate(r):
            xor.px[y][x] = 1 if ch in 'wx' else 0
    xor_bits = dib_rows(xor, 1)
    and_bits = dib_rows(mask_image(rows, '.x'), 1)
    body = (info_header(32, 64, 1, len(xor_bits) + len(and_bits), 2)
            + palette_bytes([(0, 0, 0), (255, 255, 255)]) + xor_bits + and_bits)
    head = struct.pack('<HHH', 0, 2, 1) + struct.pack('<BBBBHHII', 32, 32, 2, 0, hot_x, hot_y,
                                                      len(body), 22)
    return head + body


def write(name, data):
    with open(os.path.join(HERE, name), 'wb') as f:
        f.write(data)


def tool_blocks(name, ids, glyph, last_width=None):
    blocks = read_blocks(name)
    got = [int(b[0][0]) for b in blocks]
    if got != ids:
        raise DrawingError(f'{name}: tools must be {ids}, found {got}')
    allowed = set(COLOURS) | {'.'}
    for i, b in enumerate(blocks):
        w = last_width if last_width and i == len(blocks) - 1 else glyph[0]
        check_size(name, b, w, glyph[1], allowed)
    return blocks


def main():
    toolbar = tool_blocks('toolbar.txt', TOOLBAR_IDS, TOOL_GLYPH, RUN_GLYPH_WIDTH)
    write('toolbar_color.bmp', bmp_bytes(toolbar_strip(toolbar), 4, PALETTE))
    write('toolbar_mono.bmp', bmp_bytes(toolbar_mono_strip(toolbar), 1,
                                        [(0, 0, 0), (255, 255, 255)]))

    bigbar = tool_blocks('bigbar.txt', BIGBAR_IDS, BIG_GLYPH)
    write('bigbar.bmp', bmp_bytes(bigbar_strip(bigbar), 4, PALETTE))

    for name, img in plot_button_images(read_blocks('plot_buttons.txt')):
        write(name, bmp_bytes(img, 4, PALETTE))

    cursors = read_blocks('cursors.txt')
    names = [b[0][0] for b in cursors]
    if names != CURSOR_IDS:
        raise DrawingError(f'cursors.txt: cursors must be {CURSOR_IDS}, found {names}')
    for b in cursors:
        check_size('cursors.txt', b, 32, 32, set('.kwx'))
        words, rows, number = b
        hot_x, hot_y = int(words[2]), int(words[3])
        if not (0 <= hot_x < 32 and 0 <= hot_y < 32):
            raise DrawingError(f'cursors.txt:{number}: hot spot outside the cursor')
        write(f'cursor_{words[0].lower()}_{words[1]}.cur', cur_bytes(rows, hot_x, hot_y))

    icons = read_blocks('icon.txt')
    sizes = [int(b[0][0]) for b in icons]
    if sizes != [32, 16]:
        raise DrawingError(f'icon.txt: images must be 32 and 16, found {sizes}')
    for b in icons:
        check_size('icon.txt', b, int(b[0][0]), int(b[0][0]), set(COLOURS) | {'.'})
    write('ferquill.ico', ico_bytes([b[1] for b in icons]))


if __name__ == '__main__':
    try:
        main()
    except DrawingError as e:
        sys.exit(f'make_art: {e}')
