#pragma once

#include "BVWidgets/Export.h"

#include <QValidator>

namespace bv {

/// A validator whose repair keeps the cursor in its place, for editors other than line edits.
class BV_WIDGETS_EXPORT CustomValidator : public QValidator {
public:
    void fixup(QString& text) const override;
    virtual void fixup(QString& text, int& cursorPosition) const = 0;

protected:
    static void removeCharacter(QString& text, qsizetype index, int& cursorPosition);
};

} // namespace bv
