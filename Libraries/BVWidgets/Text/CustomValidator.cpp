/*
 * Routes Qt's one-argument repair to the one that tracks a cursor, and removes characters for the
 * derived validators.
 */
#include "BVWidgets/Text/CustomValidator.h"

namespace bv {

void CustomValidator::fixup(QString& text) const
{
    int cursorPosition = 0;
    fixup(text, cursorPosition);
}

void CustomValidator::removeCharacter(QString& text, qsizetype index, int& cursorPosition)
{
    text.remove(index, 1);
    // A cursor at the index stays: removing index 2 moves a cursor from 3 to 2.
    if (cursorPosition > index)
        --cursorPosition;
}

} // namespace bv
