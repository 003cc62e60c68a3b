#pragma once

namespace kivo {

// The program: application title, main window, message loop.
int runKivo(int argc, char *argv[]);

} // namespace kivo
