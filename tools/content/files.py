"""Finding sources, caching what is made from them, and keeping an output folder in step."""

import filecmp
import hashlib
import os
import shutil
import tempfile
from pathlib import Path

NOT_CONTENT = {"CMakeLists.txt", "README.md"}


class ContentError(Exception):
    """A source that cannot be built. The message starts with the file."""


def sources_in(folder):
    """Every file of the folder and below that counts as content, in a fixed order."""
    found = []
    for parent, _, names in os.walk(folder):
        found += [Path(parent, name) for name in names if not name.startswith(".") and name not in NOT_CONTENT]
    return sorted(found)


class Cache:
    """Products named by a hash of all that they depend on, so that every build folder can share them."""

    def __init__(self):
        home = os.environ.get("XDG_CACHE_HOME") or Path.home() / ".cache"
        self._folder = Path(home) / "zuviva"
        self._folder.mkdir(parents=True, exist_ok=True)

    def get(self, inputs, suffix, make):
        """The product's file. `make(path)` is called to write it only when no build has done so yet."""
        product = self._folder / (hashlib.sha1(repr(inputs).encode()).hexdigest() + suffix)
        if not product.exists():
            # Other builds may be reading the cache, so a product appears whole or not at all.
            with tempfile.TemporaryDirectory(dir=self._folder) as scratch:
                draft = Path(scratch) / product.name
                make(draft)
                draft.replace(product)
        return product

    def store(self, text):
        """A file that holds the text."""
        return self.get(text, ".txt", lambda path: path.write_text(text, encoding="utf-8"))


def synchronise(folder, files):
    """Makes the folder hold exactly `files`, a map from relative name to the file to copy."""
    wanted = {folder / name: source for name, source in files.items()}
    folder.mkdir(parents=True, exist_ok=True)

    for path in sorted(folder.rglob("*"), reverse=True):
        if not path.is_dir() and path not in wanted:
            path.unlink()
        elif path.is_dir() and not any(path.iterdir()):
            path.rmdir()

    for path, source in wanted.items():
        if not path.exists() or not filecmp.cmp(source, path):
            path.parent.mkdir(parents=True, exist_ok=True)
            shutil.copy2(source, path)
