/*
 * Converts document syntaxes to and from names and lists the names, all from one table.
 */
#include "BVGui/Types/DocumentSyntax.h"

#include "BVGui/Types/EnumNames.h"

namespace bv {

namespace {

constexpr auto documentSyntaxTexts = makeEnumTexts<DocumentSyntax>({
    {DocumentSyntax::Plain, "Plain"},
    {DocumentSyntax::Python, "Python"},
    {DocumentSyntax::Markdown, "Markdown"},
    {DocumentSyntax::HTML, "HTML"},
});
// Falling back to `Plain` means that a text of unknown syntax gets no highlighting rules.
constexpr EnumNames documentSyntaxNames{documentSyntaxTexts, "Unknown document syntax", DocumentSyntax::Plain};

} // namespace

std::string toString(DocumentSyntax syntax)
{
    return documentSyntaxNames.toText(syntax);
}

DocumentSyntax stringToDocumentSyntax(std::string_view text)
{
    return documentSyntaxNames.toValue(text);
}

// Includes Markdown and HTML, for which `DefaultSyntaxHighlighterRules` has no rules.
std::list<std::string> getSupportedDocumentSyntaxStringList()
{
    return listTexts(documentSyntaxTexts);
}

} // namespace bv
