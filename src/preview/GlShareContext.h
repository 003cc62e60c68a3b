#pragma once

namespace kivo {

// Qt WebEngine draws with OpenGL contexts shared with one global context,
// which must exist before its library is loaded. Qt makes that context at
// start-up when Qt::AA_ShareOpenGLContexts is set, which costs every start
// of the program; instead we make it here, just before the viewer's engine
// is loaded. Where QtGui's private header is missing, the attribute is set
// at start-up instead, before the application object exists.
void prepareGlShareContext();

// Whether WebEngine will find what it needs: a global share context, or the
// attribute that makes Qt create one.
bool glShareContextPrepared();

} // namespace kivo
