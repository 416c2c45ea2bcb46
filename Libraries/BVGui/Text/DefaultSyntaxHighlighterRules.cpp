/*
 * Builds the highlighting rules for a document's syntax, with Python as the one syntax that gets a
 * non-empty list. Rules run from the general to the specific: words come first and comments last,
 * so a keyword inside a comment ends up in the comment's look.
 */
#include "BVGui/Text/DefaultSyntaxHighlighterRules.h"

#include "BVGui/Painters/StyleRefPainter2D.h"
#include "BVGui/Types/EnumNames.h"

namespace bv {

std::list<SyntaxHighlighterRule> DefaultSyntaxHighlighterRules::create(DocumentSyntax syntax)
{
    if (syntax == DocumentSyntax::Python)
        return createPython();
    // Markdown and HTML end here too: they are logged and get the same empty list as plain text.
    if (syntax != DocumentSyntax::Plain)
        logUnknownValue("Unknown syntax", syntax);
    return {};
}

std::list<SyntaxHighlighterRule> DefaultSyntaxHighlighterRules::createPython()
{
    using enum ColorStyleValueEntry;
    constexpr const char* keywords[] = {"class", "def",      "return", "if",      "else",   "while", "for",
                                        "break", "continue", "import", "from",    "as",     "pass",  "raise",
                                        "with",  "try",      "except", "finally", "lambda", "None",  "True",
                                        "False", "and",      "or",     "not"};
    const Font regular(FontFamily::Consolas, 12);
    const Font bold(FontFamily::Consolas, 12, true);
    const Font boldItalic(FontFamily::Consolas, 12, true, true);

    std::list<SyntaxHighlighterRule> rules;
    const auto add = [&rules](std::string pattern, ColorStyleValueEntry color, const Font& font) {
        rules.emplace_back(std::move(pattern), std::make_unique<StyleRefPainter2D>(color), font);
    };

    // For `class Foo` this styles both words; the keyword rule below then restyles `class`, so
    // just `Foo` keeps this look.
    add(R"(\bclass [A-Za-z]+\b)", PythonClass, bold);
    // The word boundaries keep `or` from matching inside `for`.
    for (const std::string keyword : keywords)
        add(R"(\b)" + keyword + R"(\b)", PythonKeyword, bold);
    // A backslash is consumed together with the character after it, so the escaped quote in "a\"b"
    // does not end the match.
    add(R"("([^"\\]|\\.)*"|'([^'\\]|\\.)*')", PythonString, bold);
    // The lookahead requires the parenthesis but leaves it out of the match: in `print(x)` just
    // `print` is styled.
    add(R"(\b[A-Za-z0-9_]+(?=\())", PythonFunction, boldItalic);
    add(R"(\bQ[A-Za-z]+\b)", PythonComment, regular);
    add("#[^\n]*", PythonComment, regular);
    return rules;
}

} // namespace bv
