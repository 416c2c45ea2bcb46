/*
 * Checks how OutputPipeline::takeCompleteText turns a stream of byte pieces into whole UTF-8 text,
 * with the unfinished rest kept by the caller between calls.
 */
#include "ScriptHost/Output/OutputPipeline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace bv::scripthost;

namespace {

TEST(OutputText, CutCharactersWaitForTheirRestAndZeroBytesAreLeftOut)
{
    const std::string euro = "\xE2\x82\xAC";      // three bytes
    const std::string emoji = "\xF0\x9F\x98\x80"; // four bytes
    const struct {
        std::vector<std::string> pieces;
        std::vector<std::string> texts;
    } cases[] = {
        {{"a" + euro.substr(0, 1), euro.substr(1) + "b"}, {"a", euro + "b"}},
        {{emoji.substr(0, 3), emoji.substr(3)}, {"", emoji}},
        {{std::string("x\0y", 3), "z"}, {"xy", "z"}},
        {{"plain", euro}, {"plain", euro}},
    };
    for (const auto& [pieces, texts] : cases) {
        // One carry serves all pieces of a case. In the first case it keeps the byte E2 after "a"
        // is returned, and the next piece completes the euro sign before "b".
        std::string carry;
        std::vector<std::string> got;
        for (const std::string& piece : pieces)
            got.push_back(OutputPipeline::takeCompleteText(carry, piece));
        EXPECT_EQ(got, texts);
        // A rest that stayed here would be text that never reaches the reader.
        EXPECT_TRUE(carry.empty());
    }
}

} // namespace
