#pragma once

#include "BVGui/Export.h"

#include <list>
#include <string>
#include <string_view>

namespace bv {

/// The language of a text, which decides how it is highlighted or rendered.
enum class DocumentSyntax { Plain, Python, Markdown, HTML };

/// Both conversions log what they do not know and fall back to `Plain`.
BV_GUI_EXPORT std::string toString(DocumentSyntax syntax);
BV_GUI_EXPORT DocumentSyntax stringToDocumentSyntax(std::string_view text);

BV_GUI_EXPORT std::list<std::string> getSupportedDocumentSyntaxStringList();

} // namespace bv
