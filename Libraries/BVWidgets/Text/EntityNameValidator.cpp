/*
 * Accepts a text without forbidden characters, the empty one included, and repairs others by
 * removing those characters.
 */
#include "BVWidgets/Text/EntityNameValidator.h"

#include <algorithm>

namespace bv {

QValidator::State EntityNameValidator::validateString(const QString& text) const
{
    return std::ranges::any_of(text, [this](QChar character) { return isCharInvalid(character); }) ? Invalid
                                                                                                   : Acceptable;
}

void EntityNameValidator::fixup(QString& text, int& cursorPosition) const
{
    // Backwards, so that a removal does not shift the indices still to be visited.
    for (qsizetype index = text.size() - 1; index >= 0; --index) {
        if (isCharInvalid(text[index]))
            removeCharacter(text, index, cursorPosition);
    }
}

} // namespace bv
