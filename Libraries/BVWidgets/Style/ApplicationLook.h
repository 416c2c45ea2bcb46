#pragma once

class QApplication;

namespace bv {

class ColorStyle;

/// Gives the application a style's sheet, together with a matching palette for all that the sheet leaves out, such as
/// plain windows and links. Where the desktop has chosen no font, the system's own is used.
void applyLook(QApplication& application, const ColorStyle& style);

} // namespace bv
