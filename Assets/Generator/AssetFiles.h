#pragma once

#include <QByteArray>
#include <QString>

namespace bv {

// These create the folders that they need, and throw std::runtime_error on every failure.

QByteArray readAsset(const QString& path);
void writeAsset(const QString& path, const QByteArray& content);

/// Writes a drawing at its own size, in the format of the path's extension.
void renderAsset(const QString& path, const QByteArray& svg);

} // namespace bv
