#pragma once

#include <QString>

class QWidget;

namespace kivo {

class Prompts;

// Runs the image selector for the document `documentFile` (empty when it is
// unsaved). On "&Done" returns true and sets `*result`: in picture mode the
// IMG tag, its source relative to the document (or the bare file name when
// "Return File Name Only" is ticked); in background mode the picked file's
// full name. Windows-style names are lower-cased, POSIX names keep their
// case. On "&Cancel" returns false and leaves `*result` alone.
bool SelectImage(Prompts &prompts, const QString &documentFile, bool backgroundMode,
                 QString *result, QWidget *owner = nullptr);

} // namespace kivo
