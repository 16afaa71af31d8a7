#!/usr/bin/env python3
"""Writes the console's fixed icon pictures (console/maps/icone/*.svg) and the
pictures of the link icons in the main window's bottom bar
(console/base/windows/collegamenti/*.svg).

The pictures are simple on purpose: a coloured shape with a short mark, easy to
tell apart at 16 to 48 pixels. Run it again after changing a picture below and
commit the SVG files it writes; the build ships them as resources.
Arguments (optional): the folder of the map icons, then that of the link pictures.
"""
import os
import sys

# name: (shape, fill, stroke, mark, mark colour)
#   shape: circle, square, triangle, diamond, lamp, camera, panel, map, ring
IMMAGINI = {
    "img00": ("circle", "#d81b1b", "#5a0000", "!", "#ffffff"),      # alarm
    "img01": ("square", "#f2b705", "#6b4f00", "G", "#000000"),      # fault
    "img02": ("ring", "#9e9e9e", "#424242", "", "#ffffff"),         # excluded
    "img03": ("circle", "#f57c00", "#6d3400", "O", "#ffffff"),      # open
    "img04": ("triangle", "#ff3d00", "#7a1d00", "F", "#ffffff"),    # fire
    "img05": ("circle", "#2e9e3e", "#0f4016", "P", "#ffffff"),      # ready
    "img06": ("circle", "#c0ca33", "#4e5214", "N", "#000000"),      # not ready
    "img07": ("square", "#1e66d0", "#0a2a5c", "Pr", "#ffffff"),     # programming
    "img08": ("diamond", "#7b1fa2", "#33004d", "I", "#ffffff"),     # armed
    "img09": ("square", "#d6d6d6", "#6e6e6e", "D", "#404040"),      # disabled
    "img10": ("circle", "#e91e8c", "#5e0a37", "S", "#ffffff"),      # siren / cards
    "img11": ("square", "#795548", "#2e1f1a", "X", "#ffffff"),      # unit not answering
    "img12": ("panel", "#263f73", "#0b1630", "", "#9fc2ff"),        # unit on a map
    "img13": ("square", "#5d4037", "#2e1f1a", "U", "#ffffff"),      # unit state
    "img14": ("square", "#8d6e63", "#3e2723", "?", "#ffffff"),      # unit, other state
    "img15": ("lamp", "#43d14f", "#12521a", "", "#ffffff"),         # relay on
    "img16": ("lamp", "#8a8a8a", "#3a3a3a", "", "#ffffff"),         # relay off
    "img17": ("camera", "#37474f", "#101518", "", "#b0bec5"),       # camera
    "img18": ("diamond", "#00897b", "#00332e", "", "#ffffff"),
    "img19": ("diamond", "#5c6bc0", "#1a237e", "", "#ffffff"),
    "img20": ("circle", "#ffffff", "#202020", "", "#202020"),       # point, output
    "img21": ("square", "#90a4ae", "#37474f", "", "#ffffff"),
    "img22": ("map", "#fff3c4", "#7a5c00", "", "#1565c0"),          # link to a map
    "img23": ("square", "#ffffff", "#202020", "R", "#202020"),      # panel relay
    "img24": ("triangle", "#ffffff", "#202020", "T", "#202020"),    # transmission device
    "default": ("square", "#eceff1", "#90a4ae", "?", "#607d8b"),
}

# The link pictures by their number in the main window's image list: each kind
# of link its own shape, so that a receiver, a panel bus, a network link or a
# recorder tell apart at a glance. link00 is the base picture (a link of no
# picture of its own), link_aperto the second one (an open serial link).
IMMAGINI_LINK = {
    "link00": ("plug", "#b0bec5", "#455a64", "", ""),
    "link_aperto": ("plug", "#66bb6a", "#1b5e20", "", ""),
    "link12": ("rete", "#1e88e5", "#0d47a1", "", ""),                # panels over TCP/IP
    "link13": ("monitor", "#5e35b1", "#311b92", "T", "#ffffff"),     # remote terminals
    "link14": ("square", "#8d6e63", "#3e2723", "X", "#ffffff"),      # X.25 PAD
    "link15": ("bus", "#fb8c00", "#e65100", "", ""),                 # panel bus drivers
    "link16": ("ricevitore", "#d81b1b", "#5a0000", "", ""),          # alarm receiver
    "link17": ("square", "#00897b", "#00332e", "S", "#ffffff"),      # cards
    "link18": ("lamp", "#43d14f", "#12521a", "", "#ffffff"),         # relay cards
    "link19": ("monitor", "#00838f", "#004d40", "M", "#ffffff"),     # monitoring link
    "link23": ("rete", "#f57c00", "#6d3400", "", ""),                # panels over the network
    "link25": ("tastiera", "#6d4c41", "#3e2723", "", ""),            # keypad bus
    "link27": ("camera", "#37474f", "#101518", "", "#b0bec5"),       # video recorder
    "link28": ("cassetta", "#546e7a", "#263238", "", ""),            # video tape
    "link29": ("bus", "#c2185b", "#560027", "", ""),                 # panel driver
    "link30": ("rete", "#8e24aa", "#4a148c", "", ""),                # panels over the network
}


def forma(nome, fill, stroke):
    s = f'fill="{fill}" stroke="{stroke}" stroke-width="2"'
    if nome == "circle":
        return f'<circle cx="16" cy="16" r="13" {s}/>'
    if nome == "ring":
        return (f'<circle cx="16" cy="16" r="13" {s}/>'
                f'<line x1="7" y1="25" x2="25" y2="7" stroke="{stroke}" stroke-width="4"/>')
    if nome == "square":
        return f'<rect x="3" y="3" width="26" height="26" rx="3" {s}/>'
    if nome == "triangle":
        return f'<polygon points="16,2 30,29 2,29" {s}/>'
    if nome == "diamond":
        return f'<polygon points="16,2 30,16 16,30 2,16" {s}/>'
    if nome == "lamp":
        return (f'<circle cx="16" cy="13" r="10" {s}/>'
                f'<rect x="11" y="23" width="10" height="6" fill="{stroke}"/>')
    if nome == "camera":
        return (f'<rect x="2" y="9" width="20" height="14" rx="2" {s}/>'
                f'<polygon points="22,13 30,8 30,24 22,19" {s}/>')
    if nome == "panel":
        return (f'<rect x="4" y="3" width="24" height="26" rx="2" {s}/>'
                '<rect x="8" y="7" width="16" height="6" fill="#9fc2ff"/>'
                '<circle cx="10" cy="20" r="2" fill="#9fc2ff"/><circle cx="16" cy="20" r="2" fill="#9fc2ff"/>'
                '<circle cx="22" cy="20" r="2" fill="#9fc2ff"/>')
    if nome == "map":
        return (f'<polygon points="2,6 11,3 21,6 30,3 30,26 21,29 11,26 2,29" {s}/>'
                '<polyline points="7,22 13,14 19,18 25,9" fill="none" stroke="#1565c0" stroke-width="2.5"/>')
    if nome == "plug":
        return (f'<rect x="9" y="10" width="14" height="14" rx="2" {s}/>'
                f'<rect x="11" y="3" width="3" height="7" fill="{stroke}"/>'
                f'<rect x="18" y="3" width="3" height="7" fill="{stroke}"/>'
                f'<rect x="14" y="24" width="4" height="6" fill="{stroke}"/>')
    if nome == "rete":
        return (f'<circle cx="16" cy="16" r="13" {s}/>'
                f'<ellipse cx="16" cy="16" rx="6" ry="13" fill="none" stroke="{stroke}" stroke-width="1.5"/>'
                f'<line x1="3" y1="16" x2="29" y2="16" stroke="{stroke}" stroke-width="1.5"/>'
                f'<line x1="6" y1="9" x2="26" y2="9" stroke="{stroke}" stroke-width="1.2"/>'
                f'<line x1="6" y1="23" x2="26" y2="23" stroke="{stroke}" stroke-width="1.2"/>')
    if nome == "monitor":
        return (f'<rect x="2" y="4" width="28" height="19" rx="2" {s}/>'
                f'<rect x="11" y="23" width="10" height="4" fill="{stroke}"/>'
                f'<rect x="7" y="27" width="18" height="3" fill="{stroke}"/>')
    if nome == "bus":
        return (f'<rect x="2" y="13" width="28" height="6" {s}/>'
                f'<rect x="5" y="3" width="6" height="10" fill="{stroke}"/>'
                f'<rect x="13" y="19" width="6" height="10" fill="{stroke}"/>'
                f'<rect x="21" y="3" width="6" height="10" fill="{stroke}"/>')
    if nome == "ricevitore":
        return (f'<rect x="3" y="14" width="26" height="15" rx="2" {s}/>'
                f'<line x1="22" y1="14" x2="27" y2="3" stroke="{stroke}" stroke-width="2.5"/>'
                '<circle cx="9" cy="21" r="2.5" fill="#ffffff"/><rect x="14" y="19" width="11" height="4" fill="#ffffff"/>')
    if nome == "tastiera":
        tasti = "".join(f'<rect x="{7 + 7 * c}" y="{7 + 6 * r}" width="4" height="3" fill="#ffffff"/>'
                        for r in range(3) for c in range(3))
        return f'<rect x="3" y="3" width="26" height="26" rx="3" {s}/>' + tasti
    if nome == "cassetta":
        return (f'<rect x="2" y="7" width="28" height="18" rx="2" {s}/>'
                '<circle cx="10" cy="16" r="4" fill="#ffffff"/><circle cx="22" cy="16" r="4" fill="#ffffff"/>'
                f'<rect x="10" y="14" width="12" height="4" fill="{stroke}"/>')
    raise ValueError(nome)


def svg(voce):
    nome, fill, stroke, segno, colore = voce
    testo = ""
    if segno:
        dimensione = 16 if len(segno) == 1 else 12
        testo = (f'<text x="16" y="{16 + dimensione * 0.36:.1f}" font-family="sans-serif" font-weight="bold" '
                 f'font-size="{dimensione}" text-anchor="middle" fill="{colore}">{segno}</text>')
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">'
            + forma(nome, fill, stroke) + testo + '</svg>\n')


def scrivi(cartella, immagini):
    os.makedirs(cartella, exist_ok=True)
    for nome, voce in immagini.items():
        with open(os.path.join(cartella, nome + ".svg"), "w", encoding="utf-8") as f:
            f.write(svg(voce))


def main():
    radice = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "console")
    scrivi(sys.argv[1] if len(sys.argv) > 1 else os.path.join(radice, "maps", "icone"), IMMAGINI)
    scrivi(sys.argv[2] if len(sys.argv) > 2 else os.path.join(radice, "base", "windows", "collegamenti"),
           IMMAGINI_LINK)


if __name__ == "__main__":
    main()
