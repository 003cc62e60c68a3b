#!/usr/bin/env python3
"""Writes src/text/HtmlEntityTable.cpp, the named character references of
HTML, from the list that comes with Python (html.entities.html5).

Run from the top of the source tree: python3 scripts/make-entity-table.py
Only the names that end in ";" are written (the forms without it are old
spellings of the same references); the table is sorted by name.
"""
import html.entities
import pathlib

HEADER = """\
// The named character references of HTML: name (without "&" and ";") and the
// one or two characters it stands for. Written by scripts/make-entity-table.py
// from Python's html.entities.html5; do not edit by hand.
#include "HtmlVocabularyData.h"

namespace kivo::vocabulary {

const EntityEntry Entities[] = {
"""

FOOTER = """\
};

const int EntityCount = int(sizeof Entities / sizeof Entities[0]);

} // namespace kivo::vocabulary
"""


def main():
    # Sorted by the name without its ";" (with it, "emsp13;" would come
    # before "emsp;"), as the lookup's binary search needs.
    references = sorted((name[:-1], text) for name, text in html.entities.html5.items() if name.endswith(";"))
    rows = []
    for name, text in references:
        points = [ord(c) for c in text]
        assert 1 <= len(points) <= 2, name
        second = points[1] if len(points) > 1 else 0
        rows.append('    {"%s", 0x%X, 0x%X},\n' % (name, points[0], second))
    target = pathlib.Path(__file__).resolve().parent.parent / "src" / "text" / "HtmlEntityTable.cpp"
    target.write_text(HEADER + "".join(rows) + FOOTER)
    print(f"{len(rows)} references written to {target}")


if __name__ == "__main__":
    main()
