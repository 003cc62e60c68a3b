#pragma once

#include "PageFinding.h"

#include <QSize>
#include <QString>
#include <optional>

namespace kivo {

// The size of the picture file `fileName`: by the image selector's own
// readers for GIF, JPEG and bitmap files, and by QImageReader for any other
// picture (and for the JPEG forms those readers leave aside). None when
// neither can tell.
std::optional<QSize> measuredPictureSize(const QString &fileName);

// The pictures of `page` (IMG tags; lines separated by "\n") whose WIDTH or
// HEIGHT, written as a whole number of pixels, differ from the size measured
// from the picture file, which SRC names as localReferenceFile reads it
// against `folder`. Percentages, missing files and files that cannot be
// measured give no finding here. One finding a picture, at its tag.
PageFindings pictureSizeFindings(const QString &page, const QString &folder);

} // namespace kivo
