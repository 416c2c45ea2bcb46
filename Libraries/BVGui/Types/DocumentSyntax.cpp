#include "BVGui/Types/DocumentSyntax.h"

#include "BVGui/Types/EnumNames.h"

namespace bv {

namespace {

constexpr auto texts = makeEnumTexts<DocumentSyntax>({
    {DocumentSyntax::Plain, "Plain"},
    {DocumentSyntax::Python, "Python"},
    {DocumentSyntax::Markdown, "Markdown"},
    {DocumentSyntax::HTML, "HTML"},
});
constexpr EnumNames names{texts, "Unknown document syntax", DocumentSyntax::Plain};

} // namespace

std::string toString(DocumentSyntax syntax)
{
    return names.toText(syntax);
}

DocumentSyntax stringToDocumentSyntax(std::string_view text)
{
    return names.toValue(text);
}

std::list<std::string> getSupportedDocumentSyntaxStringList()
{
    return listTexts(texts);
}

} // namespace bv
