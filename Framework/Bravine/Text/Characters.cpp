#include "Bravine/Text/Characters.h"

#include <rapidjson/encodings.h>
#include <rapidjson/memorystream.h>

namespace bv::host {

bool isValidUtf8(std::string_view text)
{
    struct {
        void Put(char) {}
    } discarded;

    for (size_t position = 0; position < text.size();) {
        if (static_cast<unsigned char>(text[position]) < 0x80) {
            ++position;
            continue;
        }
        rapidjson::MemoryStream rest(text.data() + position, text.size() - position);
        if (!rapidjson::UTF8<>::Validate(rest, discarded))
            return false;
        position += rest.Tell();
    }
    return true;
}

std::string toLowerCase(std::string_view text)
{
    std::string result(text);
    for (char& character : result) {
        if (character >= 'A' && character <= 'Z')
            character += 'a' - 'A';
    }
    return result;
}

std::string_view trimmed(std::string_view text)
{
    const auto isBlank = [](unsigned char character) { return character <= ' '; };
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::vector<std::string_view> split(std::string_view text, char separator)
{
    std::vector<std::string_view> pieces;
    for (size_t end; (end = text.find(separator)) != std::string_view::npos; text.remove_prefix(end + 1))
        pieces.push_back(text.substr(0, end));
    pieces.push_back(text);
    return pieces;
}

} // namespace bv::host
