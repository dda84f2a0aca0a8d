#!/usr/bin/env python3
"""Writes the page pictures of the paper forms and of the survey card into data/: white 24-bit A4 pages (794 x 1123
pixels, one pixel a 1/96 inch) that name their form in the page's language and hold a thin grey box, with its
field's caption beside it, at every place the program prints a value.

They are the project's own stand-ins for the programme's pre-printed forms, which are not shipped: the program
draws on any picture of that size, a printed page can be read without the pre-printed sheet, and the print
positions are those of the real sheet, so values still land in place on it. Usage:

    scripts/make_form_pages.py [output folder] [page name ...]

Without names every page of PAGES is written; a page is added by giving its file name, its title lines, its
print positions (x, y[, width]) and its captions below.
"""
import pathlib
import unicodedata
import struct
import sys

WIDTH, HEIGHT = 794, 1123
BOX_HEIGHT = 16
DEFAULT_BOX_WIDTH = 110
GREY = (170, 170, 170)
BLACK = (0, 0, 0)
CAPTION = (105, 105, 175)  # lighter than the drawn values, which the tests find by their dark ink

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
    "/": "....#....#...#...#...#....#....#...", ",": "." * 25 + "..#...#...", ":": "....." + "..#.." * 2 + "." * 5 +
    "..#.." * 2 + ".....",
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

# The captions of the print positions: the field the program prints there (the research form in its three
# languages; the federation's dive forms and the survey card are Italian pages).
RESEARCH_CAPTIONS = {
    (105, 184): ("Codice operatore", "Operator code", "Code opérateur"),
    (389, 184): ("Codice base", "Base code", "Code base"),
    (550, 184): ("Computer subacqueo", "Dive computer", "Ordinateur de plongée"),
    (113, 211): ("Tessera o ID KEL", "KEL card or ID", "Carte ou ID KEL"),
    (307, 211): ("Registrato", "Registered", "Inscrit"),
    (389, 211): ("Cognome", "Last name", "Nom"),
    (550, 211): ("Nome", "First name", "Prénom"),
    (250, 235): ("Indirizzo", "Address", "Adresse"),
    (170, 262): ("Città e provincia", "City and province", "Ville et département"),
    (450, 262): ("CAP", "Postal code", "Code postal"),
    (550, 262): ("Nazione", "Country", "Pays"),
    (180, 288): ("Telefono 1", "Telephone 1", "Téléphone 1"),
    (335, 288): ("Telefono 2", "Telephone 2", "Téléphone 2"),
    (442, 288): ("Data di nascita", "Birth date", "Date de naissance"),
    (562, 288): ("Sesso", "Sex", "Sexe"),
    (690, 288): ("Altezza cm", "Height cm", "Taille cm"),
    (180, 313): ("Peso kg", "Weight kg", "Poids kg"),
    (330, 313): ("E-mail", "E-mail", "E-mail"),
    (175, 357): ("Anno del primo brevetto", "Year of first certificate", "Année du premier brevet"),
    (400, 357): ("Brevetto più alto", "Highest certificate", "Brevet le plus élevé"),
    (390, 1022): ("Data della sessione", "Session date", "Date de la session"),
}
OLD_FORM_CAPTIONS = {
    (10, 5): "Sub", (74, 56): "Data", (333, 56): "Programma", (42, 218): "Inizio", (91, 218): "Prof. max",
    (143, 218): "Tempo di fondo", (204, 218): "Minuti extra", (263, 218): "Tempo totale", (315, 209): "Tappa",
    (315, 218): "Sosta", (333, 209): "Prof. tappa profonda", (333, 218): "Prof. e durata sosta", (364, 218): "Uscita",
    (413, 218): "Coeff. azoto residuo", (103, 130): "Pressione iniziale", (326, 130): "Pressione finale",
    (115, 114): "Volume bombola", (319, 80): "Apnea", (364, 80): "Aria", (413, 80): "Ossigeno",
    (106, 34): "Località", (40, 372): "Coordinate", (42, 608): "Punto e allineamenti", (354, 113): "Zavorra",
    (112, 78): "Istruttore, guida o compagno", (10, 673): "Sub", (35, 390): "Profilo",
}
FORM_E_CAPTIONS = {
    (34, 0): "Data e sub", (74, 72): "Programma", (202, 110): "Computer subacqueo", (117, 54): "Scuola o società",
    (180, 326): "Codice operatore", (110, 120): "Inizio", (110, 246): "Uscita", (120, 263): "Coeff. azoto residuo",
    (110, 229): "Prof. max", (110, 140): "Tempo di fondo", (110, 159): "Minuti extra",
    (82, 388): "Pressione iniziale", (161, 388): "Pressione finale", (255, 388): "Gas consumato",
    (260, 368): "Volume bombola", (34, 20): "Località", (34, 42): "Coordinate", (62, 405): "Punto e allineamenti",
    (78, 368): "Muta", (168, 368): "Zavorra", (38, 326): "Istruttore, guida o compagno",
}
CARD_CAPTIONS = {
    (50, 310): "Nome", (225, 310): "Cognome", (400, 310): "Telefono 1", (50, 337): "Didattica",
    (225, 337): "Professione", (400, 337): "Conoscenza", (50, 364): "Indirizzo", (225, 364): "Città e provincia",
    (400, 364): "CAP", (50, 390): "Telefono 2", (225, 390): "Fax", (400, 390): "E-mail",
    (50, 526): "Centro immersioni", (188, 499): "Provincia", (50, 499): "Comune", (188, 526): "Punto d'immersione",
    (330, 526): "Distanza dal porto (miglia)", (50, 473): "Data", (188, 473): "Ora d'inizio",
    (370, 499): "Latitudine", (505, 499): "Longitudine", (535, 517): "Profondità m", (195, 665): "Habitat biologico",
    (230, 245): "Specie", (188, 692): "Numero", (195, 725): "Dimensione", (195, 757): "Altre specie",
    (50, 793): "Caratteristiche", (150, 550): "Foto",
}
FORM_2005_CAPTIONS = {
    (50, 15): "Sub", (94, 267): "Programma", (246, 387): "Piano d'immersione", (149, 647): "Gas iniziale",
    (264, 647): "Gas consumato", (140, 605): "Coeff. residuo", (332, 158): "Tempo di fondo", (473, 158): "Prof. max",
    (470, 627): "Tappa profonda", (300, 46): "Data", (157, 158): "Coeff. immersione precedente",
    (146, 173): "Intervallo di superficie", (148, 591): "Inizio", (262, 591): "Uscita", (148, 610): "Tempo totale",
    (271, 665): "Coeff. azoto residuo", (263, 610): "Prof. max", (470, 591): "Tempo di fondo",
    (153, 628): "Pressione iniziale", (267, 628): "Pressione finale", (67, 387): "Volume bombola",
    (121, 72): "Località", (410, 72): "Latitudine", (410, 93): "Longitudine", (121, 93): "Punto e allineamenti",
    (426, 627): "Prof. tappa profonda", (470, 665): "Durata sosta", (108, 387): "Muta", (212, 387): "Zavorra",
    (318, 267): "Tipo d'immersione", (183, 195): "Coeff. residuo", (172, 211): "Minuti extra", (55, 417): "Profilo",
}


def in_language(captions, index):
    return {place: texts[index] for place, texts in captions.items()}


PAGES = {
    "Allegato A.bmp": (["ALLEGATO A", "MODULO DEL PROGRAMMA DI RICERCA"], RESEARCH_FIELDS,
                       in_language(RESEARCH_CAPTIONS, 0)),
    "Allegato AL1.bmp": (["ANNEX AL1", "RESEARCH PROGRAMME FORM"], RESEARCH_FIELDS, in_language(RESEARCH_CAPTIONS, 1)),
    "Allegato AL2.bmp": (["ANNEXE AL2", "FORMULAIRE DU PROGRAMME DE RECHERCHE"], RESEARCH_FIELDS,
                         in_language(RESEARCH_CAPTIONS, 2)),
    "Allegato B.bmp": (["ALLEGATO B", "MODULO D'IMMERSIONE 2005"], FORM_2005_FIELDS, FORM_2005_CAPTIONS),
    "Allegato C.bmp": (["ALLEGATO C", "MODULO D'IMMERSIONE 2003 DIDATTICA"], OLD_FORM_FIELDS, OLD_FORM_CAPTIONS),
    "Allegato D.bmp": (["ALLEGATO D", "MODULO D'IMMERSIONE 2003"], OLD_FORM_FIELDS, OLD_FORM_CAPTIONS),
    "Allegato E.bmp": (["ALLEGATO E", "MODULO D'IMMERSIONE 2004", "SCHEDA DI AVVISTAMENTO 2004"],
                       FORM_E_FIELDS + CARD_FIELDS, {**FORM_E_CAPTIONS, **CARD_CAPTIONS}),
    "Allegato F.bmp": (["ALLEGATO F", "MODULO D'IMMERSIONE 2005 PRESTAMPATO"], FORM_2005_FIELDS, FORM_2005_CAPTIONS),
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


def plain(line):
    """The caption in the letters of the page font: capitals without accents."""
    return "".join(c for c in unicodedata.normalize("NFD", line.upper()) if not unicodedata.combining(c))


def text(page, x, y, line, scale, colour=BLACK):
    for ch in plain(line):
        glyph = GLYPHS.get(ch, GLYPHS[" "])
        for row in range(7):
            for col in range(5):
                if glyph[row * 5 + col] == "#":
                    for dy in range(scale):
                        for dx in range(scale):
                            put(page, x + col * scale + dx, y + row * scale + dy, colour)
        x += 6 * scale


def box_of(position):
    """The box drawn for a print position: left, top, right, bottom (exclusive)."""
    x, y = position[0], position[1]
    width = position[2] if len(position) > 2 else DEFAULT_BOX_WIDTH
    height = TALL_BOXES.get((x, y), BOX_HEIGHT)
    return x - 1, y - 1, x + width + 1, y + height + 1


def overlaps(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def caption_place(box, caption, taken):
    """Where a caption stands beside its box: above it, else to its left, below or right; the first spot that
    covers no box, no other caption and stays on the page. None when there is none."""
    width, height = 6 * len(caption) - 1, 7
    left, top, right, bottom = box
    for x, y in ((left + 1, top - height - 1), (left - width - 3, top + 4), (left + 1, bottom + 1),
                 (right + 3, top + 4)):
        # Two pixels clear of anything beside it; above and below, the rows between two boxes are enough.
        spot = (x - 2, y, x + width + 2, y + height)
        if x >= 0 and y >= 0 and x + width <= WIDTH and y + height <= HEIGHT and \
                not any(overlaps(spot, other) for other in taken):
            return x, y, spot
    return None


def draw(title_lines, positions, captions):
    page = blank_page()
    boxes = [box_of(position) for position in positions]
    for left, top, right, bottom in boxes:
        # The box stands one pixel off the point where the text's top left corner goes.
        frame(page, left, top, right - left, bottom - top)
    top = 1123 - 20 - 30 * len(title_lines)
    for i, line in enumerate(title_lines):
        text(page, 40, top + 30 * i, line, 3)
    taken = boxes + [(0, top - 4, WIDTH, HEIGHT)]
    # Captions in small letters beside their boxes; one that finds no free spot is shortened until it fits.
    for position, box in zip(positions, boxes):
        caption = plain(captions.get((position[0], position[1]), ""))
        while caption:
            place = caption_place(box, caption, taken)
            if place:
                text(page, place[0], place[1], caption, 1, CAPTION)
                taken.append(place[2])
                break
            caption = caption[:-2].rstrip(" .") + "." if len(caption) > 4 else ""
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
        title_lines, positions, captions = PAGES[name]
        write_bmp(folder / name, draw(title_lines, positions, captions))


if __name__ == "__main__":
    main()
