#pragma once

#include "BVCore/Variable/TupleInstance.h"

#include <map>
#include <string_view>

namespace bv {

/// What a kind of tuple offers: its formats, and for each the names of the elements and the units they may have.
class BV_CORE_EXPORT TupleDescription {
public:
    virtual ~TupleDescription() = default;

    /// Joins units with commas. An empty unit is written as two double quotes.
    static std::string createCombinedUnitsString(const std::vector<std::string>& units);
    static std::vector<std::string> separateCombinedUnitString(std::string_view text);

    /// The tuple type name, which is empty for plain values.
    virtual std::string getName() const { return {}; }

    const std::vector<std::string>& getAllTupleFormatNames() const { return m_formatNames; }

    /// Format after format, in the alphabetical order of the formats.
    std::vector<std::string> getAllTupleElementNames() const;

    /// Both are empty for an unknown format. The combinations are combined unit texts.
    std::vector<std::string> getTupleElementNames(const std::string& format) const;
    std::vector<std::string> getUnitCombinations(const std::string& format) const;

protected:
    void addFormat(const std::string& name, std::vector<std::string> elementNames,
                   const std::vector<std::vector<std::string>>& unitCombinations);

private:
    struct Format {
        std::vector<std::string> elementNames;
        std::vector<std::string> unitCombinations;
    };

    std::vector<std::string> m_formatNames;
    std::map<std::string, Format> m_formats;
};

} // namespace bv
