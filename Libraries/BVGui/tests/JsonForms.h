#pragma once

#include "BVCore/Json/Json.h"

#include <gtest/gtest.h>

#include <string_view>

namespace bv {

namespace test {

/// The document of a text that must be JSON.
inline JsonDocument parsed(std::string_view text)
{
    JsonDocument document;
    EXPECT_TRUE(document.fromJson(text)) << text;
    return document;
}

/// A default record after it has read the text.
template <typename Record>
Record readFrom(std::string_view text)
{
    Record record;
    record.setFromJsonObject(parsed(text).getConstObject());
    return record;
}

/// Expects the record to write exactly this text, and another one that reads the text to write it again.
template <typename Record>
void expectJsonForm(const Record& record, std::string_view text)
{
    EXPECT_EQ(record.toJson(), text);
    EXPECT_EQ(readFrom<Record>(text).toJson(), text);
}

} // namespace test

} // namespace bv
