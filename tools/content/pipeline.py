"""What each kind of source becomes."""

import hashlib
import os
import subprocess
import zipfile
from collections import defaultdict
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

import atlas
from drawings import Drawing, Studio, is_library
from files import Cache, ContentError, sources_in, synchronise

FONT_FOLDER = Path("/usr/share/fonts/truetype")
FONTS = [
    "lato/Lato-Black.ttf",
    "lato/Lato-Bold.ttf",
    "lato/Lato-Regular.ttf",
    "noto/NotoSans-Bold.ttf",
    "noto/NotoSansArabic-Bold.ttf",
    "noto/NotoSansHebrew-Bold.ttf",
]
FLAG_FOLDER = Path("/usr/share/iso-flags-svg/country-4x3")
FLAG_SIZE = (48, 36)
BUNDLE_SUFFIX = ".bundle"


class Pipeline:
    """Builds sets of files, each a map from output name to the cached or original file that it copies."""

    def __init__(self, app_folder):
        self._app_folder = app_folder
        self._studio = Studio(app_folder)
        self._cache = Cache()
        self._workers = ThreadPoolExecutor(os.cpu_count())

    def build_app_content(self, output):
        files, drawings = self._read(self._app_folder, sources_in(self._app_folder))
        own_keys = {drawing.key for drawing in drawings}
        drawings += [flag for flag in _flags() if flag.key not in own_keys]
        synchronise(output, files | _fonts() | self._sprite_files(drawings, shade_solids=True))

    def build_served_content(self, folder, output):
        sources_by_bundle = defaultdict(list)
        for path in sources_in(folder):
            bundle = next((folder / up for up in path.relative_to(folder).parents if up.suffix == BUNDLE_SUFFIX), None)
            sources_by_bundle[bundle].append(path)

        files, drawings = self._read(folder, sources_by_bundle.pop(None, []))
        files |= {f"{key}.png": picture for key, picture in self._rasterise_all(drawings).items()}
        for bundle, sources in sources_by_bundle.items():
            files[bundle.relative_to(folder).with_suffix("").as_posix()] = self._bundle(bundle, sources)
        synchronise(output, files)

    def _read(self, folder, sources):
        """The finished files among the sources, and the drawings that are still to be rasterised."""
        files = {}
        drawings = []
        for path in sources:
            name = path.relative_to(folder).as_posix()
            key = name.removesuffix(path.suffix)
            if path.suffix == ".sound":
                files[f"{key}.wav"] = self._sound(path)
            elif path.suffix != ".svg":
                files[name] = path
            elif not is_library(path):
                drawings += self._studio.drawings(path, key)
        return files, drawings

    def _bundle(self, folder, sources):
        files, drawings = self._read(folder, sources)
        files |= self._sprite_files(drawings)
        entries = {name: path.read_bytes() for name, path in sorted(files.items())}

        def write_zip(path):
            with zipfile.ZipFile(path, "w") as archive:
                for name, data in entries.items():
                    archive.writestr(zipfile.ZipInfo(name), data, zipfile.ZIP_DEFLATED)

        return self._cache.get([(name, _digest(data)) for name, data in entries.items()], ".zip", write_zip)

    def _sprite_files(self, drawings, shade_solids=False):
        """The pages and their index. With `shade_solids`, a sprite of one colour on a sheet is painted white and
        its colour listed in the index, which the app's own atlas reads; bundles' indexes have no colours."""
        pictures = self._rasterise_all(drawings)
        pages = atlas.lay_out(drawings)
        colours = {}
        if shade_solids:
            packed = [drawing for page in pages if page.is_packed for drawing, _, _ in page.placements]
            found = self._workers.map(lambda drawing: atlas.solid_colour(pictures[drawing.key]), packed)
            colours = {drawing.key: colour for drawing, colour in zip(packed, found) if colour}
        painted = self._workers.map(lambda page: self._paint(page, pictures, colours), pages)
        files = {page.file: picture for page, picture in zip(pages, painted)}
        return files | {"sprites.xml": self._cache.store(atlas.index(pages, colours))}

    def _paint(self, page, pictures, colours):
        placed = [(pictures[drawing.key], x, y) for drawing, x, y in page.placements]
        if not page.is_packed:
            return placed[0][0]
        shaded = sorted(pictures[drawing.key] for drawing, _, _ in page.placements if drawing.key in colours)
        inputs = (_tool_version("atlas.py"), placed, shaded)
        return self._cache.get(inputs, ".png", lambda path: atlas.paint(page.size, placed, path, set(shaded)))

    def _rasterise_all(self, drawings):
        pictures = {}
        for drawing, picture in zip(drawings, self._workers.map(self._rasterise, drawings)):
            if drawing.key in pictures:
                raise ContentError(f"{drawing.origin}: the sprite {drawing.key} is defined twice")
            pictures[drawing.key] = picture
        return pictures

    def _rasterise(self, drawing):
        width, height = drawing.pixel_size

        def convert(path):
            command = ["rsvg-convert", f"--width={width}", f"--height={height}", f"--output={path}"]
            result = subprocess.run(command, input=drawing.document, capture_output=True, check=False)
            if result.returncode != 0:
                raise ContentError(f"{drawing.origin}: {result.stderr.decode().strip()}")

        return self._cache.get((_digest(drawing.document), width, height), ".png", convert)

    def _sound(self, recipe):
        def synthesise(path):
            # Imported late: the numeric library is slow to load, and sounds seldom change.
            import synth

            synth.write_wave(recipe, path)

        return self._cache.get((_tool_version("synth.py"), recipe.read_bytes()), ".wav", synthesise)


def _digest(data):
    return hashlib.sha1(data).hexdigest()


def _tool_version(name):
    return _digest(Path(__file__).with_name(name).read_bytes())


def _installed(path):
    if not path.exists():
        raise ContentError(f"{path}: missing; scripts/setup installs it")
    return path


def _fonts():
    return {f"fonts/{Path(font).name}": _installed(FONT_FOLDER / font) for font in FONTS}


def _flags():
    paths = sorted(_installed(FLAG_FOLDER).glob("[a-z][a-z].svg"))
    return [Drawing(f"flags/{path.stem.upper()}", str(path), *FLAG_SIZE, path.read_bytes()) for path in paths]
