#pragma once

#include <memory>

class QApplication;

/// The steps with which the client's program starts, before the login.
namespace ClientStartUp {

/// Desktop OpenGL shared between windows, English, the executable's folder as working folder, and the numbers of
/// the "C" locale whatever the user's locale is.
std::unique_ptr<QApplication> initializeQt(int& argc, char** argv);

/// True when OpenGL 2 or later is available. Below, the software renderer is switched on for the next start, and
/// unless `checkOnly` a message says so. A missing context counts as version 0.
bool checkOpenGLVersion(bool checkOnly);

/// The folders "icons", "ColorStyles" and "GraphicsItems" beside the program, and the style "Bright".
bool initializeAssets();

/// The user's key store, in a folder that only the user can read.
void initializeKeyStore();

} // namespace ClientStartUp
