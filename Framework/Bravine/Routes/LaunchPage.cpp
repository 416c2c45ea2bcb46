/*
 * Builds a page whose script sends the browser on to the link from the query. The link is checked
 * first, then written as a string literal between two fixed halves of the page, which break off in
 * the middle of a statement.
 */
#include "Bravine/Routes/LaunchPage.h"

#include "Bravine/Text/CanonicalJson.h"
#include "Bravine/Text/Characters.h"
#include "Bravine/Text/Console.h"

namespace bv::host {
namespace {

constexpr char PageBeforeUri[] = R"(<!DOCTYPE html>
<html>
<head>
    <meta charset="utf-8">
    <title>Bravine</title>
</head>
<body>
    <h2>Bravine will be launched ...</h2>
    <p>In case Bravine does not launch automatically: <a id="open-link" href="#">Launch Bravine</a></p>
    <script>
        const uri = )";

constexpr char PageAfterUri[] = R"(;
        document.getElementById("open-link").href = uri;
        window.location.href = uri;
    </script>
</body>
</html>
)";

/// A browser ends a script at "</script>" even inside a string.
std::string toScriptLiteral(std::string_view text)
{
    std::string json;
    appendJsonString(json, text);

    std::string literal;
    for (const char character : json)
        literal += character == '<' ? "\\u003c" : std::string(1, character);
    return literal;
}

} // namespace

Response handleOpen(const Request& request)
{
    const std::vector<std::string> uris = request.getQueryValues("uri");
    // The count comes first, as front() needs an element. Lower case serves the comparison only;
    // the link keeps its spelling.
    if (uris.size() != 1 || !toLowerCase(uris.front()).starts_with("bravine:") || !isValidUtf8(uris.front()))
        return Response::text("Invalid query string", Status::BadRequest);

    printLine("Open URI: " + uris.front());
    return Response::html(PageBeforeUri + toScriptLiteral(uris.front()) + PageAfterUri);
}

} // namespace bv::host
