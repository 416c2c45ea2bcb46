/*
 * Converts through iconv into a buffer sized for the worst case, which is then cut to what was
 * written.
 */
#include "BVSystem/Text/WideText.h"

#include <iconv.h>

#include <stdexcept>

namespace bv::WideText {
namespace {

constexpr const char* Narrow = "UTF-8";
// The explicit byte order matches wchar_t in memory and keeps a byte order mark out of the result.
constexpr const char* Wide = "UTF-32LE";

template <typename Target, typename Source>
Target convert(Source source, const char* from, const char* to, size_t longestResult)
{
    Target target(longestResult, 0);
    auto* input = const_cast<char*>(reinterpret_cast<const char*>(source.data()));
    auto* output = reinterpret_cast<char*>(target.data());
    size_t inputLeft = source.size() * sizeof(typename Source::value_type);
    size_t outputLeft = target.size() * sizeof(typename Target::value_type);

    if (const iconv_t converter = iconv_open(to, from); reinterpret_cast<intptr_t>(converter) != -1) {
        iconv(converter, &input, &inputLeft, &output, &outputLeft);
        iconv_close(converter);
    }
    // iconv stops at the first invalid or incomplete sequence, so input left over marks the
    // failure. A converter that did not open leaves all of it.
    if (inputLeft != 0)
        throw std::range_error("bad conversion");
    target.resize(target.size() - outputLeft / sizeof(typename Target::value_type));
    return target;
}

} // namespace

std::wstring fromUtf8(std::string_view text)
{
    return convert<std::wstring>(text, Narrow, Wide, text.size());
}

std::string toUtf8(std::wstring_view text)
{
    // A code point takes at most four bytes in UTF-8.
    return convert<std::string>(text, Wide, Narrow, 4 * text.size());
}

} // namespace bv::WideText
