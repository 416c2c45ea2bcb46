#pragma once

#include "BVWidgets/Export.h"

#include <QString>

namespace bv {

/// Where the program's file dialogs start. The working folder of the client is its installation, which is no place for
/// a user's files: a dialog starts in the folder of the file last chosen in any of them during this run, and before
/// that in the user's home. For the main thread, as the dialogs.
class BV_WIDGETS_EXPORT FileDialogFolder {
public:
    static QString get();

    /// The given file name in that folder, the proposed path of a save dialog. The name may be a user's text, such as
    /// a project's name: a slash in it stays in the name instead of leading into another folder, a name of dots is
    /// no folder, and the suffix, when given, follows whatever dots the name holds.
    static QString proposed(const QString& fileName, const QString& suffix = {});

    /// Remembers the folder of a chosen file or folder. An empty path, from a cancelled dialog, changes nothing.
    static void chosen(const QString& path);
};

} // namespace bv
