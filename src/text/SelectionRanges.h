#pragma once

namespace kivo {

// The lines a selection touches, counted from 0.
struct LineRange {
    int first = 0;
    int last = 0;
};

// The columns where a selection starts and ends, on its first and its last line.
struct ColumnRange {
    int start = 1;   // 1-based column of the selection's first character
    int end = 1;     // column just behind the last selected character
};

} // namespace kivo
