#pragma once

#include <QString>

namespace bv {

/// Writes the waiting animation that the main window shows while the user interface is locked: a ring of dots whose
/// brightest dot goes round, as a looping GIF with a transparent background.
void writeLoadingAnimation(const QString& path);

} // namespace bv
