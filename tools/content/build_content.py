#!/usr/bin/python3
"""Turns content/ and sandbox/content/ into the files that the programs read. docs/kit.md describes the sources."""

import argparse
import hashlib
import sys
from pathlib import Path

from files import ContentError, sources_in

TOOL_FOLDER = Path(__file__).resolve().parent


def fingerprint(folders):
    """Changes whenever a file in the folders is added, removed or touched."""
    digest = hashlib.sha1()
    for folder in folders:
        for path in sources_in(folder):
            status = path.stat()
            digest.update(f"{path} {status.st_size} {status.st_mtime_ns}\n".encode())
    return digest.hexdigest()


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("project", type=Path, help="the project's root folder")
    parser.add_argument("build", type=Path, help="the folder that receives content/ and sandbox-content/")
    arguments = parser.parse_args()

    app_sources = arguments.project / "content"
    served_sources = arguments.project / "sandbox" / "content"
    app_output = arguments.build / "content"
    served_output = arguments.build / "sandbox-content"
    stamp = arguments.build / "content.stamp"

    current = fingerprint([app_sources, served_sources, TOOL_FOLDER])
    if stamp.exists() and stamp.read_text() == current and app_output.is_dir() and served_output.is_dir():
        return 0

    # Imported late: most runs end above, and should not pay for loading the imaging library.
    from pipeline import Pipeline

    stamp.unlink(missing_ok=True)
    try:
        pipeline = Pipeline(app_sources)
        pipeline.build_app_content(app_output)
        pipeline.build_served_content(served_sources, served_output)
    except ContentError as error:
        print(f"error: {error}", file=sys.stderr)
        return 1
    stamp.write_text(current)
    return 0


if __name__ == "__main__":
    sys.exit(main())
