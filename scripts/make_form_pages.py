#!/usr/bin/env python3
"""Writes the page pictures of the paper forms and of the survey card into data/: white 24-bit A4 pages (794 x 1123
pixels, one pixel a 1/96 inch) that name their form and hold a thin grey box at every place the program prints a
value.

They are the project's own stand-ins for the printed forms: the program draws on any picture of that size, and
the boxes show at a glance whether each value lands where it belongs. Usage:

    scripts/make_form_pages.py [output folder] [page name ...]

Without names every page of PAGES is written; a page is added by giving its file name, its title lines and its
print positions (x, y[, width]) below.
"""
import pathlib
import struct
import sys

WIDTH, HEIGHT = 794, 1123
BOX_HEIGHT = 16
DEFAULT_BOX_WIDTH = 110
GREY = (170, 170, 170)
BLACK = (0, 0, 0)

# A 5 x 7 capital font, enough for the titles: each glyph is seven rows of five pixels, "#" set.
GLYPHS = {
    "A": ".###.#...##...#######...##...##...#", "B": "####.#...#####.#...##...##...#####.",
    "C": ".###.#...##....#....#....#...#.###.", "D": "####.#...##...##...##...##...#####.",
    "E": "######....####.#....#....#....#####", "F": "######....####.#....#....#....#....",
    "G": ".###.#...##....#.####...##...#.####", "H": "#...##...#######...##...##...##...#",
    "I": ".###...#....#....#....#....#...###.", "J": "..###...#....#....#....##...#.###..",
    "K": "#...##..#.###..#.#..#..#.#...##...#", "L": "#....#....#....#....#....#....#####",
    "M": "#...###.###.#.##...##...##...##...#", "N": "#...###..##.#.##..###...##...##...#",
    "O": ".###.#...##...##...##...##...#.###.", "P": "####.#...##...#####.#....#....#....",
    "Q": ".###.#...##...##...##.#.##..#..##.#", "R": "####.#...##...#####.#.#..#..#.#...#",
    "S": ".####.....#.....###.....#....#####.", "T": "#####..#....#....#....#....#....#..",
    "U": "#...##...##...##...##...##...#.###.", "V": "#...##...##...##...##...#.#.#...#..",
    "W": "#...##...##...##.#.##.#.##.#..#.#..", "X": "#...##...#.#.#...#...#.#.#...##...#",
    "Y": "#...##...#.#.#...#....#....#....#..", "Z": "#####....#...#...#...#...#....#####",
    "0": ".###.#...##..###.#.###..##...#.###.", "1": "..#...##....#....#....#....#...###.",
    "2": ".###.#...#....#..##..#...#....#####", "3": ".###.#...#....#..##.....##...#.###.",
    "4": "...#...##..#.#.#..#.#####...#....#.", "5": "######....####.....#....##...#.###.",
    "6": "..##..#...#....####.#...##...#.###.", "7": "#####....#...#...#...#....#....#...",
    "8": ".###.#...##...#.###.#...##...#.###.", "9": ".###.#...##...#.####....#...#..##..",
    " ": "." * 35, "-": "." * 15 + "#####" + "." * 15, ".": "." * 30 + "..#..", "'": "..#....#.." + "." * 25,
    "(": "...#...#...#....#....#.....#.....#.", ")": ".#.....#.....#....#....#...#...#...",
}

# The pages: file name, title lines, print positions (x, y) or (x, y, width) of the values.
RESEARCH_FIELDS = [(105, 184), (389, 184), (550, 184, 200), (113, 211), (307, 211, 60), (389, 211), (550, 211, 200),
                   (250, 235, 300), (170, 262), (450, 262, 80), (550, 262, 200), (180, 288), (335, 288, 90),
                   (442, 288, 100), (562, 288, 40), (690, 288, 60), (180, 313), (330, 313, 300), (175, 357, 80),
                   (400, 357, 250), (390, 1022)]
OLD_FORM_FIELDS = [(10, 5, 300), (74, 56, 200), (333, 56), (42, 218, 45), (91, 218, 45), (143, 218, 55),
                   (204, 218, 55), (263, 218, 50), (315, 209, 15), (315, 218, 15), (333, 209, 30),
                   (333, 218, 30), (364, 218, 45), (413, 218, 60), (103, 130, 80), (326, 130, 80), (115, 114, 80),
                   (319, 80, 15), (364, 80, 15), (413, 80, 15), (106, 34, 300), (40, 372, 400), (42, 608, 420),
                   (42, 626, 420), (42, 644, 420), (354, 113, 60), (112, 78, 170), (10, 673, 300),
                   (35, 390, 396)]
FORM_E_FIELDS = [(34, 0, 400), (74, 72), (202, 110), (117, 54, 80), (180, 326), (110, 120, 50), (110, 246, 50),
                 (120, 263, 50), (110, 229, 50), (110, 140, 50), (110, 159, 50), (82, 388, 60), (161, 388, 60),
                 (255, 388, 80), (260, 368, 50), (34, 20, 300), (34, 42, 400), (62, 405, 260), (62, 415, 260),
                 (62, 425, 260), (78, 368, 80), (168, 368, 70), (38, 326, 140)]
FORM_2005_FIELDS = [(50, 15, 300), (94, 267, 190), (246, 387, 100), (149, 647, 80), (264, 647, 80), (140, 605, 60),
                    (332, 158, 60), (473, 158, 60), (470, 627, 50)] + [
                       (x + 25, y, w) for (x, y, w) in [
                           (275, 46, 200), (132, 158, 60), (121, 173, 60), (123, 591, 60), (237, 591, 60),
                           (123, 610, 60), (246, 665, 60), (238, 610, 60), (445, 591, 60), (128, 628, 60),
                           (242, 628, 60), (42, 387, 50), (96, 72, 230), (385, 72, 120), (385, 93, 120),
                           (96, 93, 230), (401, 627, 50), (445, 665, 60), (83, 387, 80), (187, 387, 50),
                           (293, 267, 240), (158, 195, 60), (147, 211, 60)]] + [(55, 417, 458)]

# The survey card shares its picture with the federation's 2004 booklet page: texts 170 pixels wide at the card's
# field positions, and the photo line across the page (the card tests check that each of them has its box).
CARD_FIELDS = [(x, y, 170) for (x, y) in [
    (50, 310), (225, 310), (400, 310), (50, 337), (225, 337), (400, 337), (50, 364), (225, 364), (400, 364),
    (50, 390), (225, 390), (400, 390), (50, 526), (188, 499), (50, 499), (188, 526), (330, 526), (50, 473),
    (188, 473), (370, 499), (505, 499), (535, 517), (195, 665), (230, 245), (188, 692), (195, 725), (195, 757),
    (50, 793)]] + [(150, 550, 620)]

PAGES = {
    "Allegato A.bmp": (["ALLEGATO A", "MODULO DEL PROGRAMMA DI RICERCA"], RESEARCH_FIELDS),
    "Allegato AL1.bmp": (["ALLEGATO AL1", "RESEARCH PROGRAMME FORM"], RESEARCH_FIELDS),
    "Allegato AL2.bmp": (["ALLEGATO AL2", "FORMULAIRE DU PROGRAMME DE RECHERCHE"], RESEARCH_FIELDS),
    "Allegato B.bmp": (["ALLEGATO B", "MODULO D'IMMERSIONE 2005"], FORM_2005_FIELDS),
    "Allegato C.bmp": (["ALLEGATO C", "MODULO D'IMMERSIONE 2003 DIDATTICA"], OLD_FORM_FIELDS),
    "Allegato D.bmp": (["ALLEGATO D", "MODULO D'IMMERSIONE 2003"], OLD_FORM_FIELDS),
    "Allegato E.bmp": (["ALLEGATO E", "MODULO D'IMMERSIONE 2004", "SCHEDA DI AVVISTAMENTO 2004"],
                       FORM_E_FIELDS + CARD_FIELDS),
    "Allegato F.bmp": (["ALLEGATO F", "MODULO D'IMMERSIONE 2005 PRESTAMPATO"], FORM_2005_FIELDS),
}
# Profile pictures are 458 x 180 pixels; the 2005 page's last position is its frame.
TALL_BOXES = {(55, 417): 180, (35, 390): 215}


def blank_page():
    return [bytearray(b"\xff" * (WIDTH * 3)) for _ in range(HEIGHT)]


def put(page, x, y, colour):
    if 0 <= x < WIDTH and 0 <= y < HEIGHT:
        row = page[y]
        row[3 * x:3 * x + 3] = bytes((colour[2], colour[1], colour[0]))


def frame(page, x, y, width, height):
    for i in range(width):
        put(page, x + i, y, GREY)
        put(page, x + i, y + height - 1, GREY)
    for j in range(height):
        put(page, x, y + j, GREY)
        put(page, x + width - 1, y + j, GREY)


def text(page, x, y, line, scale):
    for ch in line.upper():
        glyph = GLYPHS.get(ch, GLYPHS[" "])
        for row in range(7):
            for col in range(5):
                if glyph[row * 5 + col] == "#":
                    for dy in range(scale):
                        for dx in range(scale):
                            put(page, x + col * scale + dx, y + row * scale + dy, BLACK)
        x += 6 * scale


def draw(title_lines, positions):
    page = blank_page()
    for position in positions:
        x, y = position[0], position[1]
        width = position[2] if len(position) > 2 else DEFAULT_BOX_WIDTH
        height = TALL_BOXES.get((x, y), BOX_HEIGHT)
        # The box stands one pixel off the point where the text's top left corner goes.
        frame(page, x - 1, y - 1, width + 2, height + 2)
    top = 1123 - 20 - 30 * len(title_lines)
    for i, line in enumerate(title_lines):
        text(page, 40, top + 30 * i, line, 3)
    return page


def write_bmp(path, page):
    row_size = (WIDTH * 3 + 3) & ~3
    pad = bytes(row_size - WIDTH * 3)
    pixels = b"".join(bytes(page[y]) + pad for y in range(HEIGHT - 1, -1, -1))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    # 96 dots per inch: 3780 pixels per metre.
    info = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 24, 0, len(pixels), 3780, 3780, 0, 0)
    path.write_bytes(header + info + pixels)


def main():
    folder = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent / "data"
    names = sys.argv[2:] or list(PAGES)
    for name in names:
        title_lines, positions = PAGES[name]
        write_bmp(folder / name, draw(title_lines, positions))


if __name__ == "__main__":
    main()
