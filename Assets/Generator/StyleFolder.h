#pragma once

#include "BVColorStyles/BuiltInColorStyles.h"

#include <QDir>

namespace bv {

/// The deployed form of a built-in colour style: its style file and all of its images.
class StyleFolder {
public:
    /// The sources are the folder with the adjustments and the shapes.
    StyleFolder(ColorStyleName name, const QDir& sources);

    /// Creates the folder below the root. Throws std::runtime_error when a source is faulty.
    void write(const QDir& root, const std::string& styleSheetBase) const;

private:
    void applyAdjustments();
    QByteArray drawImage(const QString& path) const;

    ColorStyleDefinition m_style;
    QDir m_sources;
};

} // namespace bv
