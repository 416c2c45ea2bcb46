#pragma once

#include <QDir>

namespace bv {

/// Writes the viewer's textures as JPEG files: the hatching of cuts, and those that a body can name.
void writeTextures(const QDir& folder);

} // namespace bv
