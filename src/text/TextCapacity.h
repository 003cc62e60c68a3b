#pragma once

namespace kivo {

// The most characters the document's text control holds; everything that
// must fit in it (a file opened, a recovered text) is measured against it.
inline constexpr int TextCapacity = 16'777'215;

} // namespace kivo
