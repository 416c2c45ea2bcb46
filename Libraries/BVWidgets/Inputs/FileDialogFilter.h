#pragma once

#include <QString>

namespace bv {

/// A stored filter as a file dialog needs it here, where "*.*" would hide the files without a dot in their name.
inline QString toFileDialogFilter(QString filter)
{
    return filter.replace("*.*", "*");
}

} // namespace bv
