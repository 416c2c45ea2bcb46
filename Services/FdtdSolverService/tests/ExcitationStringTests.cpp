/*
 * Fixes the grammar of the excitation string through a table of texts with the runs they parse to
 * and a table of refused texts with their messages. Commas separate the runs, '+' joins the ports
 * fed together in one run, and a port may carry an amplitude in brackets, which is 1 when left
 * out. Positions in the messages count characters from 0.
 */
#include "FdtdSolverService/Script/ExcitationString.h"

#include <gtest/gtest.h>

namespace bv::fdtd {

TEST(ExcitationString, ReadsRunsOfPortsWithTheirAmplitudes)
{
    // The outer list holds the runs, the inner ones pairs of port and amplitude. "2+1" yields port
    // 1 first, so the typed order is not kept. A port may recur in another run, as in "1, 1", but
    // not within one. The limits 1e15 and 1e-15 are themselves allowed, and so is 0.
    const std::pair<const char*, std::vector<Excitation>> cases[] = {
        {"1", {{{1, 1.0}}}},
        {" 1 , 1+2(0.5) ", {{{1, 1.0}}, {{1, 1.0}, {2, 0.5}}}},
        {"2+1", {{{1, 1.0}, {2, 1.0}}}},
        {"1, 1", {{{1, 1.0}}, {{1, 1.0}}}},
        {"3(-2)", {{{3, -2.0}}}},
        {"3(+-2)", {{{3, -2.0}}}},
        {"3(1e3)", {{{3, 1000.0}}}},
        {"3( 0 )", {{{3, 0.0}}}},
        {"3(1e15)+4(-1e-15)", {{{3, 1e15}, {4, -1e-15}}}},
        {"07", {{{7, 1.0}}}},
    };
    for (const auto& [text, runs] : cases)
        EXPECT_EQ(parseExcitationString(text), runs) << text;
}

TEST(ExcitationString, NamesTheFaultAndItsPosition)
{
    // A bad port number is reported just after its digits, at 1 for "0", a bad amplitude at its
    // first character that is not blank: 4 in "1+2(-2e15)". 1e300 is a double and is refused for
    // its size, while 1e999 is beyond any double and counts as invalid.
    const std::pair<const char*, const char*> cases[] = {
        {"", "Excitation string is empty at position 0"},
        {"   ", "Excitation string is empty at position 3"},
        {"1+1", "Port 1 occurs more than once in one excitation at position 3"},
        {"1,", "Trailing comma at position 2"},
        {"1 2", "Expected '+', ',' or end of string at position 2"},
        {"0", "Invalid port number at position 1"},
        {"99999999999", "Invalid port number at position 11"},
        {"-1", "Expected a positive port number at position 0"},
        {"1,,2", "Expected a positive port number at position 2"},
        {"1+", "Expected a port number after '+' at position 2"},
        {"1+,2", "Expected a port number after '+' at position 2"},
        {"1(0.5", "Missing closing bracket at position 2"},
        {"1( )", "Excitation amplitude is empty at position 3"},
        {"1(+)", "Invalid excitation amplitude at position 2"},
        {"1(1.2.3)", "Invalid excitation amplitude at position 2"},
        {"1(0x1)", "Invalid excitation amplitude at position 2"},
        {"1(inf)", "Invalid excitation amplitude at position 2"},
        {"1( -nan )", "Invalid excitation amplitude at position 3"},
        {"1(1e999)", "Invalid excitation amplitude at position 2"},
        {"1(1e300)", "Excitation amplitude \"1e300\" is outside the sizes from 1e-15 to 1e15 that the solver's "
                     "single-precision fields can carry at position 2"},
        {"1+2(-2e15)", "Excitation amplitude \"-2e15\" is outside the sizes from 1e-15 to 1e15 that the solver's "
                       "single-precision fields can carry at position 4"},
        {"1(1e-300)", "Excitation amplitude \"1e-300\" is outside the sizes from 1e-15 to 1e15 that the solver's "
                      "single-precision fields can carry at position 2"},
        {"1+2(0,5)", "Invalid excitation amplitude \"0,5\", which uses a decimal comma; write 0.5 at position 4"},
    };
    for (const auto& [text, message] : cases) {
        try {
            parseExcitationString(text);
            ADD_FAILURE() << text << " was accepted";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(error.what(), std::string("Incorrect excitation port setting; ") + message) << text;
        }
    }
}

} // namespace bv::fdtd
