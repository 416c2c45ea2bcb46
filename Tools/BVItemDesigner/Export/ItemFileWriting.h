#pragma once

#include "BVItemDesigner/Export.h"

#include <QString>

class QWidget;

namespace bv {
class GraphicsItemCfg;
}

namespace itemfile {

/// Asks before an existing file is replaced. True when there is none or the answer is Yes.
BV_ITEM_DESIGNER_EXPORT bool mayReplace(const QString& path, QWidget* parent);

/// Writes the configuration as compact JSON beside the file and renames it over the file, so that a failed write
/// leaves an existing file whole. False, with the reason logged under the origin, when it was not written.
BV_ITEM_DESIGNER_EXPORT bool write(const bv::GraphicsItemCfg& config, const QString& path, const char* origin);

} // namespace itemfile
