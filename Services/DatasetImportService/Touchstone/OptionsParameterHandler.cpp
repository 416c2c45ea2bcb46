/*
 * Interprets the entries of a Touchstone options line by passing each one along a linked chain of
 * handlers until one accepts it. Keyword handlers look the entry up in their own table and store
 * the matching value; the reference handler reads a number behind a marker character. Results
 * gather in one TouchstoneOptions object, so fields that no entry addresses keep their previous
 * values.
 */
#include "DatasetImportService/Touchstone/OptionsParameterHandler.h"

#include "BVCore/Variable/StringToVariableConverter.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace bv::datasetImport {

void OptionsParameterHandler::forwardToNext(OptionsParameterHandler* first, const std::string& entry,
                                            TouchstoneOptions& options)
{
    // Order matters only if two handlers accept the same entry: the first one wins. An empty chain
    // goes straight to the exception.
    for (OptionsParameterHandler* handler = first; handler; handler = handler->m_next) {
        if (handler->interpret(entry, options))
            return;
    }
    throw std::runtime_error("Entry \"" + entry + " \" is not interpretable as content of a .snp options line.");
}

bool OptionsParameterHandlerKeyword::interpret(const std::string& entry, TouchstoneOptions& options)
{
    // A miss leaves the options untouched, so the next handler can try the entry.
    const auto found = m_keys.find(entry);
    if (found == m_keys.end())
        return false;
    // The member pointer, bound by the derived constructor, selects the field to write; a repeated
    // setting overwrites the earlier one.
    options.*m_option = found->second;
    return true;
}

OptionsParameterHandlerFormat::OptionsParameterHandlerFormat()
    : OptionsParameterHandlerKeyword({{"db", TouchstoneOptions::DecibelAngle},
                                      {"ma", TouchstoneOptions::MagnitudeAngle},
                                      {"ri", TouchstoneOptions::RealImaginary}},
                                     &TouchstoneOptions::dataFormat)
{}

OptionsParameterHandlerFrequency::OptionsParameterHandlerFrequency()
    : OptionsParameterHandlerKeyword({{"hz", TouchstoneOptions::Hz},
                                      {"khz", TouchstoneOptions::kHz},
                                      {"mhz", TouchstoneOptions::MHz},
                                      {"ghz", TouchstoneOptions::GHz}},
                                     &TouchstoneOptions::frequencyUnit)
{}

OptionsParameterHandlerParameter::OptionsParameterHandlerParameter()
    : OptionsParameterHandlerKeyword({{"s", TouchstoneOptions::S},
                                      {"y", TouchstoneOptions::Y},
                                      {"z", TouchstoneOptions::Z},
                                      {"h", TouchstoneOptions::H},
                                      {"g", TouchstoneOptions::G}},
                                     &TouchstoneOptions::parameterKind)
{}

bool OptionsParameterHandlerReference::interpret(const std::string& entry, TouchstoneOptions& options)
{
    // The empty check must come first, because front() on an empty string is undefined.
    if (entry.empty() || entry.front() != m_marker)
        return false;
    std::string value = entry.substr(1);
    // Removes whitespace anywhere, so " 50" behind the marker becomes "50". The unsigned char
    // parameter keeps negative char values out of isspace.
    std::erase_if(value, [](unsigned char c) { return std::isspace(c) != 0; });
    options.referenceResistance = StringToVariableConverter()(value, '.');
    return true;
}

} // namespace bv::datasetImport
