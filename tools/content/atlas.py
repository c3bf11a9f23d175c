"""Laying sprites out on atlas pages, painting the pages, and writing their index."""

import xml.etree.ElementTree as ElementTree
from collections import defaultdict
from dataclasses import dataclass, field

from PIL import Image

PAGE_SIZE = 2048
LARGEST_PACKED_AREA = 800 * 800
# Sprites start on multiples of this and repeat their edges this far, so two levels of mipmaps do not bleed.
MARGIN = 4


@dataclass
class Shelf:
    """A row of a page, as high as its first sprite."""

    top: int
    height: int
    used: int = 0


@dataclass
class Page:
    """One texture and the sprites on it, as (drawing, x, y)."""

    file: str
    placements: list = field(default_factory=list)
    shelves: list = field(default_factory=list)

    def try_add(self, drawing):
        width, height = (_cell(side) for side in drawing.pixel_size)
        shelf = next((row for row in self.shelves if height <= row.height and row.used + width <= PAGE_SIZE), None)
        if shelf is None:
            top = sum(row.height for row in self.shelves)
            if top + height > PAGE_SIZE:
                return False
            shelf = Shelf(top, height)
            self.shelves.append(shelf)

        self.placements.append((drawing, shelf.used + MARGIN, shelf.top + MARGIN))
        shelf.used += width
        return True

    @property
    def is_packed(self):
        return bool(self.shelves)

    @property
    def size(self):
        return max(row.used for row in self.shelves), sum(row.height for row in self.shelves)


def lay_out(drawings):
    """Pages for the drawings. Sprites of one area of the game share pages, so that a screen needs few."""
    pages = []
    groups = defaultdict(list)
    for drawing in drawings:
        if _needs_own_page(drawing):
            pages.append(Page(f"atlas/{drawing.key}.png", [(drawing, 0, 0)]))
        else:
            groups[drawing.atlas or _area_of(drawing.key)].append(drawing)

    for name, members in sorted(groups.items()):
        group_pages = []
        for drawing in sorted(members, key=lambda member: (-member.pixel_size[1], member.key)):
            if not any(page.try_add(drawing) for page in group_pages):
                group_pages.append(Page(f"atlas/{name}.{len(group_pages)}.png"))
                group_pages[-1].try_add(drawing)
        pages += group_pages
    return pages


def solid_colour(file):
    """The one colour of a picture that is that colour throughout, as #rrggbbaa, or None. A clear picture is left
    as it is: it shows nothing whatever draws it."""
    with Image.open(file) as picture:
        bands = picture.convert("RGBA").getextrema()
    if any(low != high for low, high in bands) or bands[3][0] == 0:
        return None
    return "#" + "".join(f"{low:02x}" for low, _ in bands)


def paint(size, pictures, path, shaded=()):
    """Writes a page. `pictures` holds (file, x, y); those in `shaded` are painted opaque white, for the index
    gives their colour, which the renderer multiplies in: a quad of one colour then takes any alpha, such as that of
    two dims stacked, and still shares its page's draw call."""
    canvas = Image.new("RGBA", size)
    for file, x, y in pictures:
        with Image.open(file) as picture:
            picture = picture.convert("RGBA")
            if file in shaded:
                picture = Image.new("RGBA", picture.size, (255, 255, 255, 255))
            canvas.paste(_extruded(picture), (x - MARGIN, y - MARGIN))
    canvas.save(path, compress_level=3)


def index(pages, colours=None):
    """The text of sprites.xml. `colours` gives the colour of each sprite painted white on its page, by key."""
    colours = colours or {}
    root = ElementTree.Element("Sprites")
    for page in pages:
        page_element = ElementTree.SubElement(root, "Page", file=page.file)
        for drawing, x, y in sorted(page.placements, key=lambda placement: placement[0].key):
            attributes = {
                "key": drawing.key,
                "rect": "{} {} {} {}".format(x, y, *drawing.pixel_size),
                "size": f"{drawing.width:g} {drawing.height:g}",
                "border": drawing.border,
                "pivot": drawing.pivot,
            }
            if drawing.key in colours:
                attributes["colour"] = colours[drawing.key]
            ElementTree.SubElement(page_element, "Sprite", attributes)
    ElementTree.indent(root)
    return ElementTree.tostring(root, encoding="unicode") + "\n"


def _cell(side):
    return -(-side // MARGIN) * MARGIN + 2 * MARGIN


def _needs_own_page(drawing):
    width, height = drawing.pixel_size
    return drawing.standalone or width * height > LARGEST_PACKED_AREA or _cell(max(width, height)) > PAGE_SIZE


def _area_of(key):
    folders = key.split("/")[:-1]
    depth = 2 if folders[:1] == ["features"] else 1
    return "-".join(folders[:depth]) or "main"


def _extruded(picture):
    width, height = picture.size
    wide = Image.new("RGBA", (width + 2 * MARGIN, height))
    wide.paste(picture, (MARGIN, 0))
    wide.paste(picture.crop((0, 0, 1, height)).resize((MARGIN, height), Image.NEAREST), (0, 0))
    wide.paste(picture.crop((width - 1, 0, width, height)).resize((MARGIN, height), Image.NEAREST), (MARGIN + width, 0))

    strip = (wide.width, MARGIN)
    result = Image.new("RGBA", (wide.width, height + 2 * MARGIN))
    result.paste(wide, (0, MARGIN))
    result.paste(wide.crop((0, 0, wide.width, 1)).resize(strip, Image.NEAREST), (0, 0))
    result.paste(wide.crop((0, height - 1, wide.width, height)).resize(strip, Image.NEAREST), (0, MARGIN + height))
    return result
