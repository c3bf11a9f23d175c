"""Reading SVG sources: sheets, sprite attributes, and definitions shared between files."""

import copy
import re
import xml.etree.ElementTree as ElementTree
from dataclasses import dataclass

from files import ContentError

SVG = "{http://www.w3.org/2000/svg}"
XLINK_HREF = "{http://www.w3.org/1999/xlink}href"
URL_REFERENCE = re.compile(r"url\(#([^)]+)\)")
SPRITE_ATTRIBUTES = {"data-border", "data-pivot", "data-scale", "data-standalone", "data-atlas"}

DEFAULT_SCALE = 2
LARGEST_PICTURE = 2048

ElementTree.register_namespace("", SVG[1:-1])


@dataclass
class Drawing:
    """One picture to rasterise. Sizes and borders are in design pixels."""

    key: str
    origin: str
    width: float
    height: float
    document: bytes
    scale: float = DEFAULT_SCALE
    border: str = "0 0 0 0"
    pivot: str = "0.5 0.5"
    standalone: bool = False
    atlas: str = ""

    @property
    def pixel_size(self):
        return max(1, round(self.width * self.scale)), max(1, round(self.height * self.scale))


def is_library(path):
    """A file such as _shared.svg holds definitions for other files and is no sprite itself."""
    return path.suffix == ".svg" and path.name.startswith("_")


class Studio:
    """Makes self-contained drawings of SVG files that borrow from libraries and from the app's sprites."""

    def __init__(self, app_folder):
        self._app_folder = app_folder
        self._parsed = {}
        self._libraries = {}

    def drawings(self, path, key):
        """The file's one drawing, or one for each child of a sheet."""
        return [self._describe(root, path, name) for name, root in self._pictures(path, key).items()]

    def _pictures(self, path, key):
        root = self._parse(path)
        if "data-sheet" not in root.attrib:
            return {key: root}

        inherited = {name: value for name, value in root.attrib.items() if name != "data-sheet"}
        pictures = {}
        for child in root.findall(SVG + "svg"):
            if "id" not in child.attrib:
                raise ContentError(f"{path}: every picture of a sheet needs an id")
            picture = ElementTree.Element(child.tag, inherited | child.attrib)
            picture.extend(child)
            pictures[f"{key}/{picture.attrib.pop('id')}"] = picture
        return pictures

    def _describe(self, root, path, key):
        for name in root.attrib:
            if name.startswith("data-") and name not in SPRITE_ATTRIBUTES:
                raise ContentError(f"{path}: unknown attribute {name}")

        complete = self._complete(root, path, [key])
        width, height = _size(complete, path)
        fitting_scale = min(DEFAULT_SCALE, LARGEST_PICTURE / max(width, height))
        return Drawing(
            key=key,
            origin=str(path),
            width=width,
            height=height,
            document=ElementTree.tostring(complete),
            scale=float(_numbers(root, "data-scale", str(fitting_scale), path)),
            border=_numbers(root, "data-border", Drawing.border, path),
            pivot=_numbers(root, "data-pivot", Drawing.pivot, path),
            standalone=root.get("data-standalone", "false") != "false",
            atlas=root.get("data-atlas", ""),
        )

    def _complete(self, root, path, borrowers):
        """A copy that holds just the definitions it uses, so that editing another one does not redraw it."""
        root = copy.deepcopy(root)
        if root.find(f".//{SVG}feDropShadow") is not None:
            raise ContentError(f'{path}: rsvg-convert drops feDropShadow; use filter="url(#shadow)"')
        if "viewBox" not in root.attrib:
            root.set("viewBox", "0 0 {:g} {:g}".format(*_size(root, path)))

        definitions = ElementTree.SubElement(root, SVG + "defs")
        while missing := _references(root) - {element.get("id") for element in root.iter()}:
            definitions.append(self._definition(min(missing), path, borrowers))
        return root

    def _definition(self, name, path, borrowers):
        if "/" in name:
            return self._sprite_symbol(name, path, borrowers)
        for source in [path, *self._libraries_for(path.parent)]:
            for definitions in self._parse(source).findall(SVG + "defs"):
                for element in definitions:
                    if element.get("id") == name:
                        return copy.deepcopy(element)
        raise ContentError(f"{path}: nothing defines #{name}")

    def _sprite_symbol(self, key, user, borrowers):
        if key in borrowers:
            raise ContentError(f"{user}: #{key} is drawn inside itself")
        for file_key in (key, key.rpartition("/")[0]):
            path = self._app_folder / f"{file_key}.svg"
            if path.exists() and (root := self._pictures(path, file_key).get(key)) is not None:
                symbol = self._complete(root, path, [*borrowers, key])
                _prefix_ids(symbol, key + ".")
                symbol.tag = SVG + "symbol"
                symbol.attrib = {name: value for name, value in symbol.items() if name not in ("width", "height")}
                symbol.set("id", key)
                return symbol
        raise ContentError(f"{user}: there is no sprite {key}")

    def _libraries_for(self, folder):
        """The libraries of the folder and those above it, nearest first, then the kit's."""
        if folder not in self._libraries:
            is_top = folder.name == "content" or folder == folder.parent
            above = sorted((self._app_folder / "kit").glob("_*.svg")) if is_top else self._libraries_for(folder.parent)
            self._libraries[folder] = sorted(folder.glob("_*.svg")) + above
        return self._libraries[folder]

    def _parse(self, path):
        if path not in self._parsed:
            try:
                root = ElementTree.parse(path).getroot()
            except ElementTree.ParseError as error:
                raise ContentError(f"{path}: {error}") from error
            if root.tag != SVG + "svg":
                raise ContentError(f'{path}: the root must be <svg xmlns="{SVG[1:-1]}">')
            for element in root.iter():
                if XLINK_HREF in element.attrib:
                    element.set("href", element.attrib.pop(XLINK_HREF))
            self._parsed[path] = root
        return self._parsed[path]


def _size(root, path):
    try:
        if "width" in root.attrib:
            width, height = (float(root.attrib[side].removesuffix("px")) for side in ("width", "height"))
        else:
            width, height = map(float, root.attrib["viewBox"].split()[2:])
    except (KeyError, ValueError) as error:
        raise ContentError(f"{path}: a picture needs a width and a height in pixels, or a viewBox") from error
    if width <= 0 or height <= 0:
        raise ContentError(f"{path}: the picture is empty")
    return width, height


def _numbers(root, attribute, default, path):
    """The attribute's text, checked to hold as many numbers as the default does."""
    words = root.get(attribute, default).split()
    count = len(default.split())
    if len(words) != count or not all(re.fullmatch(r"-?\d*\.?\d+", word) for word in words):
        raise ContentError(f"{path}: {attribute} takes {count} number(s)")
    return " ".join(words)


def _references(root):
    names = set()
    for element in root.iter():
        for attribute, value in element.items():
            if attribute == "href" and value.startswith("#"):
                names.add(value[1:])
            else:
                names.update(URL_REFERENCE.findall(value))
    return names


def _prefix_ids(root, prefix):
    """Keeps a borrowed sprite's own ids apart from those of the drawing that borrows it."""
    for element in root.iter():
        for attribute, value in element.items():
            if attribute == "id":
                element.set(attribute, prefix + value)
            elif attribute == "href" and value.startswith("#"):
                element.set(attribute, f"#{prefix}{value[1:]}")
            else:
                element.set(attribute, value.replace("url(#", "url(#" + prefix))
