#pragma once

#include <QByteArray>
#include <QString>

namespace bv {

/// The graphics item that a drawing describes, as JSON. Throws std::runtime_error for what README.md does not allow.
QByteArray createItemFile(const QString& svgPath);

} // namespace bv
