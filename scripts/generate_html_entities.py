#!/usr/bin/env python3
"""Writes import/HtmlEntityTable.cpp: every named character reference of HTML
(the list that Python's standard library carries as html.entities.html5), the
forms that end in ";" only, sorted by name for a binary search."""

import html.entities
import pathlib
import sys


def main() -> None:
    target = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else (
        pathlib.Path(__file__).resolve().parent.parent / "import" / "HtmlEntityTable.cpp")
    # Sorted by the name without its ";", the key the importer looks up.
    entities = sorted((name[:-1], text) for name, text in html.entities.html5.items() if name.endswith(";"))
    rows = []
    for name, text in entities:
        points = [ord(c) for c in text]
        assert 1 <= len(points) <= 2, name
        second = points[1] if len(points) == 2 else 0
        rows.append(f'    {{"{name}", 0x{points[0]:X}, 0x{second:X}}},')
    lines = [
        "// Written by scripts/generate_html_entities.py; do not edit by hand.",
        "",
        '#include "HtmlEntityTable.h"',
        "",
        "#include <iterator>",
        "",
        "namespace quizmelt {",
        "",
        "const HtmlEntity kHtmlEntities[] = {",
        *rows,
        "};",
        "",
        "const std::size_t kHtmlEntityCount = std::size(kHtmlEntities);",
        "",
        "}  // namespace quizmelt",
        "",
    ]
    target.write_text("\n".join(lines), encoding="utf-8")
    print(f"{len(rows)} entities written to {target}")


if __name__ == "__main__":
    main()
