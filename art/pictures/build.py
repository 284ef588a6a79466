"""Draws every picture, checks it, and writes the atlas, the fonts, the library's files and the icon."""

import sys
from pathlib import Path
from xml.etree import ElementTree

import checks
import effects
import fonts
import hud
import menus
import monkey
import scenery
import sheet
import terrain
import title
import weapons
from picture import Picture

ROOT = Path(__file__).resolve().parents[2]
DATA = ROOT / "data"
LIBRARY = DATA / "library"

ATLAS_SOURCES = (monkey, weapons, effects, scenery, hud)
# Each one's pictures go to the library folder of the same name.
LIBRARY_SOURCES = (monkey, weapons, effects, scenery, hud, terrain, menus, title)

# Clear pixels between neighbours on a page, so that smoothing never picks one up.
GAP = 2


def pack(pictures, width):
    """Lays pictures out in rows, tallest first. Returns the page and each one's box."""
    boxes = {}
    x = y = bottom = GAP
    for name, picture in sorted(pictures.items(), key=lambda item: -item[1].height):
        if x + picture.width + GAP > width:
            x, y = GAP, bottom
        boxes[name] = {"x": x, "y": y, "width": picture.width, "height": picture.height}
        x, bottom = x + picture.width + GAP, max(bottom, y + picture.height + GAP)
    page = Picture(width, bottom)
    for name, box in boxes.items():
        page.draw(pictures[name], box["x"], box["y"])
    return page, boxes


def write_page(stem, page, root_tag, root_attributes, tag, entries):
    """Writes <stem>.png and the descriptor <stem>.xml."""

    def texts(attributes):
        return {key: str(value) for key, value in attributes.items()}

    page.save(stem.with_suffix(".png"))
    root = ElementTree.Element(root_tag, texts(root_attributes), image=f"{stem.name}.png")
    root.extend([ElementTree.Element(tag, texts(entry)) for entry in entries])
    ElementTree.indent(root)
    stem.with_suffix(".xml").write_text(ElementTree.tostring(root, encoding="unicode") + "\n", encoding="utf-8")


def write_atlas(textures):
    page, boxes = pack(textures, 512)
    entries = [{"name": name} | boxes[name] for name in sorted(textures)]
    write_page(DATA / "atlas/atlas", page, "atlas", {}, "texture", entries)


def write_font(name, shadow):
    glyphs = fonts.glyphs(shadow)
    page, boxes = pack({character: picture for character, (picture, _) in glyphs.items()}, 128)
    entries = [{"code": ord(character)} | boxes[character] | metrics for character, (_, metrics) in glyphs.items()]
    attributes = {"name": name, "size": fonts.SIZE, "line-height": fonts.SIZE}
    write_page(DATA / "fonts" / name, page, "font", attributes, "glyph", entries)


def write_library(bitmaps):
    for stale in LIBRARY.glob("*/*.png"):
        stale.unlink()
    for name, picture in bitmaps.items():
        picture.save(LIBRARY / f"{name}.png")


def main():
    textures = {name: picture for source in ATLAS_SOURCES for name, picture in source.textures().items()}
    bitmaps = {
        f"{source.__name__}/{name}": picture for source in LIBRARY_SOURCES for name, picture in source.bitmaps().items()
    }
    faults = list(checks.faults(textures, bitmaps, LIBRARY / "library.xml"))
    if faults:
        sys.exit("\n".join(faults))

    write_atlas(textures)
    write_font("PixelFont", shadow=False)
    write_font("PixelFontShadow", shadow=True)
    write_library(bitmaps)
    title.icon().save(DATA / "icon.png")
    sheet.overview(textures | bitmaps).save(ROOT / "docs/art.png")


if __name__ == "__main__":
    main()
