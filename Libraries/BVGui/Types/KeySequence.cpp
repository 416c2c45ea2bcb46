/*
 * Joins the key names in their stored order; a sequence without keys gives empty text.
 */
#include "BVGui/Types/KeySequence.h"

namespace bv {

KeySequence::operator std::string() const
{
    std::string text;
    for (const BasicKey key : m_keys) {
        if (!text.empty())
            text += '+';
        text += toString(key);
    }
    return text;
}

} // namespace bv
