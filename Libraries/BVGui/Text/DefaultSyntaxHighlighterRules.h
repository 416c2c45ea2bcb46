#pragma once

#include "BVGui/Text/SyntaxHighlighterRule.h"
#include "BVGui/Types/DocumentSyntax.h"

#include <list>

namespace bv {

/// The built-in highlighting rules. They are applied in order, so where matches overlap the later rule wins.
class BV_GUI_EXPORT DefaultSyntaxHighlighterRules {
public:
    DefaultSyntaxHighlighterRules() = delete;

    /// Empty for plain text, and with an error in the log for a syntax that has no rules.
    static std::list<SyntaxHighlighterRule> create(DocumentSyntax syntax);
    static std::list<SyntaxHighlighterRule> createPython();
};

} // namespace bv
