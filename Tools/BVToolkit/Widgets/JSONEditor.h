#pragma once

#include <QPlainTextEdit>

/// A plain text editor for JSON: a fixed-pitch font and tabs of four blanks.
class JSONEditor : public QPlainTextEdit {
public:
    JSONEditor();
};
