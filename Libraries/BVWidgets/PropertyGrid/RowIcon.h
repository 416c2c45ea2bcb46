#pragma once

#include "BVGui/Style/ColorStyleFileEntry.h"

#include <QPixmap>

namespace bv {

/// An image of the current colour style in the size of a row's icons. Each file is read once, not for every row.
QPixmap getRowIcon(ColorStyleFileEntry entry);

} // namespace bv
