#pragma once

// The tables behind HtmlVocabulary, read only by it (and written, for the
// references, by scripts/make-entity-table.py).

namespace kivo::vocabulary {

struct ElementEntry {
    const char *name;        // lower case
    bool isVoid;             // has no end tag and no content
    bool obsolete;           // no longer in the living standard
    const char *attributes;  // its own attributes, blank-separated
};

struct ValueEntry {
    const char *elements;   // blank-separated, or "*" for every element
    const char *attribute;
    const char *values;     // blank-separated, in the order offered
};

struct EntityEntry {
    const char *name;  // without "&" and ";"; the table is sorted by it, byte-wise
    char32_t first;
    char32_t second;   // 0 when it stands for one character
};

extern const ElementEntry Elements[];
extern const int ElementCount;
extern const char *const GlobalAttributes;
extern const ValueEntry Values[];
extern const int ValueCount;
extern const EntityEntry Entities[];
extern const int EntityCount;

} // namespace kivo::vocabulary
