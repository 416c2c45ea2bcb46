/*
 * Turns a typed name into the one form in which it is stored, and derives the keys that tell
 * whether two names look the same to a reader. `normalizeName` tidies or throws; the two
 * stored-form functions wrap it for lookups and hand back unchanged what it refuses. For
 * comparison, a name is stripped of surplus blanks, reduced to ICU's look-alike skeleton and
 * case-folded, in two variants that differ in whether case is folded before the skeleton as well.
 * Two names count as alike when either variant agrees. ICU works on UTF-16, so text is converted
 * on the way in and back to UTF-8 at the end.
 */
#include "CredentialService/Catalogue/NameRules.h"

#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/uspoof.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

namespace bv::credentials {

namespace {

struct KindRules {
    const char* title;
    /// In code points, after normalisation.
    size_t maxLength;
};

KindRules rulesOf(NameKind kind)
{
    switch (kind) {
    case NameKind::User: return {"user name", 64};
    case NameKind::Group: return {"group name", 100};
    case NameKind::Project: return {"project name", 200};
    }
    // Reached only by a value outside the enumerators above; it gets the tightest of the limits.
    return {"name", 64};
}

// `problem` completes the sentence: "not be empty" becomes "A user name must not be empty." It
// never returns, so callers may use the checked value straight after it.
[[noreturn]] void refuse(NameKind kind, const std::string& problem)
{
    throw std::runtime_error(std::string("A ") + rulesOf(kind).title + " must " + problem + ".");
}

void check(UErrorCode status, const char* what)
{
    // Warnings pass. The exact-length buffers in this file leave no room for a terminator, which
    // ICU reports as a warning, not as a failure.
    if (U_FAILURE(status))
        throw std::runtime_error(std::string(what) + ": " + u_errorName(status));
}

/// Empty for text that is not well-formed UTF-8.
std::optional<std::u16string> toUtf16(std::string_view text)
{
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    u_strFromUTF8(nullptr, 0, &length, text.data(), static_cast<int32_t>(text.size()), &status);
    // The first call only measures, so an overflow is the expected outcome for non-empty text. Any
    // other failure means malformed input.
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status))
        return std::nullopt;
    std::u16string result(length, u'\0');
    // ICU functions do nothing when they are entered with a failed status, so the overflow from
    // measuring must be cleared before the real call.
    status = U_ZERO_ERROR;
    u_strFromUTF8(result.data(), length, nullptr, text.data(), static_cast<int32_t>(text.size()), &status);
    return U_SUCCESS(status) ? std::optional(std::move(result)) : std::nullopt;
}

std::string toUtf8(const std::u16string& text)
{
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    u_strToUTF8(nullptr, 0, &length, text.data(), static_cast<int32_t>(text.size()), &status);
    std::string result(length, '\0');
    status = U_ZERO_ERROR;
    u_strToUTF8(result.data(), length, nullptr, text.data(), static_cast<int32_t>(text.size()), &status);
    check(status, "A name could not be converted");
    return result;
}

std::u16string normalize(const UNormalizer2* normalizer, const std::u16string& text)
{
    UErrorCode status = U_ZERO_ERROR;
    const auto size = static_cast<int32_t>(text.size());
    const int32_t length = unorm2_normalize(normalizer, text.data(), size, nullptr, 0, &status);
    std::u16string result(length, u'\0');
    status = U_ZERO_ERROR;
    unorm2_normalize(normalizer, text.data(), size, result.data(), length, &status);
    check(status, "A name could not be normalised");
    return result;
}

const UNormalizer2* nfkc()
{
    // The instance belongs to ICU and must not be closed; the same holds for the case-folding one.
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2* normalizer = unorm2_getNFKCInstance(&status);
    check(status, "Unicode normalisation is not available");
    return normalizer;
}

const UNormalizer2* nfkcCaseFold()
{
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2* normalizer = unorm2_getNFKCCasefoldInstance(&status);
    check(status, "Unicode case folding is not available");
    return normalizer;
}

const USpoofChecker& confusables()
{
    // Opened at the first use and then shared. If opening throws, the static stays uninitialised
    // and the next call tries again.
    static const std::unique_ptr<USpoofChecker, decltype(&uspoof_close)> checker = [] {
        UErrorCode status = U_ZERO_ERROR;
        USpoofChecker* opened = uspoof_open(&status);
        check(status, "The table of look-alike letters is not available");
        return std::unique_ptr<USpoofChecker, decltype(&uspoof_close)>(opened, uspoof_close);
    }();
    return *checker;
}

/// Control characters, line and paragraph separators, format characters, unassigned, private and surrogate code
/// points, and whatever a renderer is told to ignore.
bool isHidden(UChar32 character)
{
    // Letters and symbols that show as a blank without being white space: the Braille blank, the Hangul fillers and
    // the musical null notehead.
    for (const UChar32 blank : {0x2800, 0x3164, 0xFFA0, 0x115F, 0x1160, 0x1D159})
        if (character == blank)
            return true;
    switch (u_charType(character)) {
    case U_CONTROL_CHAR:
    case U_FORMAT_CHAR:
    case U_LINE_SEPARATOR:
    case U_PARAGRAPH_SEPARATOR:
    case U_UNASSIGNED:
    case U_PRIVATE_USE_CHAR:
    case U_SURROGATE: return true;
    // Catches ignorable characters of other categories, such as variation selectors, which count
    // as marks.
    default: return u_hasBinaryProperty(character, UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
    }
}

} // namespace

std::string normalizeName(std::string_view name, NameKind kind)
{
    const std::optional<std::u16string> text = toUtf16(name);
    if (!text)
        refuse(kind, "be UTF-8 text");
    // Compatibility forms are unified before anything is checked or counted: a full-width letter
    // becomes the plain one, a no-break space a normal space, and the "fi" ligature two letters.
    const std::u16string normal = normalize(nfkc(), *text);

    std::u16string result;
    size_t length = 0;
    bool isAfterSpace = false;
    for (int32_t index = 0; index < static_cast<int32_t>(normal.size());) {
        UChar32 character;
        U16_NEXT(normal.data(), index, static_cast<int32_t>(normal.size()), character);
        // Must precede the white space test: tabs and line breaks are both control characters and
        // white space, and are to be refused, not folded into a blank.
        if (isHidden(character))
            refuse(kind, "not contain control characters, line breaks or invisible characters");
        if (u_isUWhiteSpace(character)) {
            // A blank is only remembered here and written before the next visible character, so
            // leading and trailing ones vanish: "  Ann   Lee " becomes "Ann Lee", with length 7.
            isAfterSpace = !result.empty();
            continue;
        }
        if (std::exchange(isAfterSpace, false)) {
            result += u' ';
            ++length;
        }
        UChar units[U16_MAX_LENGTH];
        int32_t count = 0;
        U16_APPEND_UNSAFE(units, count, character);
        result.append(units, count);
        ++length;
    }

    if (result.empty())
        refuse(kind, "not be empty");
    // Counts code points, not bytes or UTF-16 units: 64 emoji of one code point each fit a user
    // name, though they take 128 units.
    if (const size_t maxLength = rulesOf(kind).maxLength; length > maxLength)
        refuse(kind, "not be longer than " + std::to_string(maxLength) + " characters");
    return toUtf8(result);
}

std::string storedFormOf(std::string_view userName)
{
    try {
        return normalizeName(userName, NameKind::User);
    } catch (const std::runtime_error&) {
        return std::string(userName);
    }
}

std::string storedProjectNameOf(std::string_view projectName)
{
    try {
        return normalizeName(projectName, NameKind::Project);
    } catch (const std::runtime_error&) {
        // The caller sees the same text again and can tell that there is no second spelling to
        // look up.
        return std::string(projectName);
    }
}

namespace {

/// The name's white space as single blanks, none at either end, and its letters in the given normal form.
std::u16string withBlanksFolded(const UNormalizer2* normalizer, const std::u16string& text)
{
    std::u16string folded;
    // Going unit by unit is enough, since no white space lies outside the Basic Multilingual Plane
    // and half a surrogate pair never matches. Nothing is refused here, so a tab in an old name
    // becomes a blank.
    for (const char16_t unit : normalize(normalizer, text)) {
        if (!u_isUWhiteSpace(unit) || (!folded.empty() && folded.back() != u' '))
            folded += u_isUWhiteSpace(unit) ? u' ' : unit;
    }
    while (!folded.empty() && folded.back() == u' ')
        folded.pop_back();
    return folded;
}

std::string caseFoldedSkeleton(const std::u16string& text)
{
    UErrorCode status = U_ZERO_ERROR;
    const auto size = static_cast<int32_t>(text.size());
    const int32_t length = uspoof_getSkeleton(&confusables(), 0, text.data(), size, nullptr, 0, &status);
    std::u16string skeleton(length, u'\0');
    status = U_ZERO_ERROR;
    uspoof_getSkeleton(&confusables(), 0, text.data(), size, skeleton.data(), length, &status);
    check(status, "A name could not be compared");
    // The skeleton keeps "A" and "a" apart, so case is folded after it.
    return toUtf8(normalize(nfkcCaseFold(), skeleton));
}

} // namespace

std::string nameKey(std::string_view name)
{
    const std::optional<std::u16string> text = toUtf16(name);
    // Malformed text is its own key and matches only the identical bytes.
    if (!text)
        return std::string(name);
    // Case folding first, so that both cases of a letter meet the same entry of the table of look-alikes.
    return caseFoldedSkeleton(withBlanksFolded(nfkcCaseFold(), *text));
}

std::string nameKeyAsWritten(std::string_view name)
{
    const std::optional<std::u16string> text = toUtf16(name);
    if (!text)
        return std::string(name);
    return caseFoldedSkeleton(withBlanksFolded(nfkc(), *text));
}

bool looksAlike(std::string_view first, std::string_view second)
{
    return nameKey(first) == nameKey(second) || nameKeyAsWritten(first) == nameKeyAsWritten(second);
}

std::optional<std::string> findNameLike(const CollectionName& collection, const char* key, const std::string& name,
                                        const mongo::Client& client, const std::string& except)
{
    // Stored names are kept as they were written, so the keys are made here. Catalogues hold thousands, not millions.
    const std::string wanted = nameKey(name), wantedAsWritten = nameKeyAsWritten(name);
    mongo::FindOptions options;
    options.projection = bson::document(key, 1);
    for (const bson::Document& entry : collection.open(client).find({}, options)) {
        const bson::Element stored = entry[key];
        if (!stored.is(bson::Type::String))
            continue;
        std::string text = stored.getString();
        // `except` is compared exactly, so a rename that only changes case does not collide with
        // the entry's own current name.
        if (text != except && (nameKey(text) == wanted || nameKeyAsWritten(text) == wantedAsWritten))
            return text;
    }
    return std::nullopt;
}

} // namespace bv::credentials
