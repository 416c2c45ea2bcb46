#pragma once

#include "BVToolkitWidgets/Export.h"

#include <QPlainTextEdit>

/// A plain text editor for JSON: a fixed-pitch font and tabs of four blanks.
class BV_TOOLKIT_WIDGETS_EXPORT JSONEditor : public QPlainTextEdit {
public:
    JSONEditor();
};
