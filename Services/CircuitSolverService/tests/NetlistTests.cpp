#include "CircuitSolverService/Circuit/Circuit.h"
#include "CircuitSolverService/Circuit/CircuitElements.h"
#include "CircuitSolverService/Editor/BlockEntityHandler.h"
#include "CircuitSolverService/Netlist/ElementNamingRegistry.h"
#include "CircuitSolverService/Netlist/NetlistGenerator.h"
#include "CircuitSolverService/Results/SimulationResults.h"

#include <gtest/gtest.h>

namespace bv::circuits {

TEST(ElementNamingRegistry, NamesAreNetlistSafeAndUniquePerScopeWhateverTheCase)
{
    const std::pair<std::string, std::string> texts[] = {{"", "elem"},
                                                         {"a b-c", "a_b_c"},
                                                         {"  ", "__"},
                                                         {"Widerstand \xC3\x9C"
                                                          "1",
                                                          "Widerstand_Ue1"},
                                                         {"Gr\xC3\xB6\xC3\x9F"
                                                          "e",
                                                          "Groesse"},
                                                         {"1\xE2\x82\xAC", "1_"},
                                                         {"a \xE2\x82\xAC", "a_"}};
    for (const auto& [text, sanitized] : texts)
        EXPECT_EQ(ElementNamingRegistry::sanitize(text), sanitized) << text;

    ElementNamingRegistry registry;
    EXPECT_EQ(registry.registerElement("R1", "R", ""), "R_R1");
    EXPECT_EQ(registry.registerElement("r1", "R", ""), "R_r1_2");
    EXPECT_EQ(registry.registerElement("Circuits/Sub 1/R1", "R", "Sub_1"), "R_R1");
    EXPECT_EQ(registry.registerElement("Load (main)", "C", ""), "C_Load");
    EXPECT_EQ(registry.registerElement("(x)", "C", ""), "C__x_");
    EXPECT_EQ(registry.getNetlistName("Circuits/Sub 1/R1"), "R_R1");
    EXPECT_EQ(registry.getNetlistName("unknown"), "");
    EXPECT_EQ(registry.getNextIndexedName("X"), "X1");
    EXPECT_EQ(registry.getNextIndexedName("X"), "X2");
    EXPECT_EQ(registry.getNextIndexedName("Y"), "Y1");
    registry.reset();
    EXPECT_EQ(registry.registerElement("r1", "R", ""), "R_r1");
    EXPECT_EQ(registry.getNextIndexedName("X"), "X1");
}

TEST(NetlistGenerator, ValuesWithUnitsBecomeSpiceNumbersAndExpressionsKeepTheirParameters)
{
    ElementNamingRegistry registry;
    NetlistGenerator generator(registry);
    generator.setParameterNames({"Rload"});
    const std::tuple<const char*, const char*, const char*> cases[] = {{"", "Ohm", ""},
                                                                       {"   ", "Ohm", ""},
                                                                       {"0", "kOhm", "0"},
                                                                       {"-0", "F", "0"},
                                                                       {"4.7uF", "F", "4.7u"},
                                                                       {"100", "Ohm", "100"},
                                                                       {"100", "kOhm", "100k"},
                                                                       {"1.5MOhm", "Ohm", "1.5Meg"},
                                                                       {"10kOhm", "MOhm", "10k"},
                                                                       {"50Ohm", "kOhm", "50"},
                                                                       {"abc", "Ohm", "abc"},
                                                                       {"10k", "Ohm", "10k"},
                                                                       {"10 k", "Ohm", "10 k"},
                                                                       {"1e3", "Ohm", "1e3"},
                                                                       {"{x}", "pF", "{x * 1p}"},
                                                                       {"2*Rload", "kOhm", "{2*Rload * 1k}"},
                                                                       {"Rload2", "kOhm", "Rload2"},
                                                                       {" 3 ", "MOhm", "3Meg"},
                                                                       {"2H", "H", "2"}};
    for (const auto& [value, unit, converted] : cases)
        EXPECT_EQ(generator.convertValue(value, unit), converted) << value << " in " << unit;

    EXPECT_EQ(generator.wrapExpression("Rload/2"), "{Rload/2}");
    EXPECT_EQ(generator.wrapExpression("{Rload}"), "{Rload}");
    EXPECT_EQ(generator.wrapExpression("xRload"), "xRload");
}

TEST(NetlistGenerator, RefusesWhatWouldRunCommandsOrReadFilesOfTheServer)
{
    const std::pair<const char*, bool> lines[] = {{"R_R1 1 2 1k", true},
                                                  {"R_R1 1 2 `touch /tmp/x`", false},
                                                  {"R_R1 1 2 1k ; shell touch /tmp/x", false},
                                                  {"B_B1 1 0 V = 1\n.control", false},
                                                  {".control", false},
                                                  {"  .CONTROL", false},
                                                  {".include /etc/passwd", false},
                                                  {".lib /etc/passwd tt", false},
                                                  {".endc", false},
                                                  {".model D1 D(Is=1e-14)", true},
                                                  {".SUBCKT Amp in out", true},
                                                  {".param R=1k", true},
                                                  {".TRAN 1u 1m", true},
                                                  {"+ N=1.5", true}};
    for (const auto& [line, isSafe] : lines)
        EXPECT_EQ(NetlistGenerator::findUnsafeContent(line).empty(), isSafe) << line;

    EXPECT_EQ(NetlistGenerator::splitModelText(".model D1 D(Is=1e-14)\r\n\n+ N=1.5\n"),
              (std::vector<std::string>{"circbyline .model D1 D(Is=1e-14)", "circbyline + N=1.5"}));
}

TEST(Circuit, TextAfterADelimiterOrTheMarkOfItsAbsence)
{
    const std::tuple<const char*, char, size_t, const char*> cases[] = {{"Circuits/Circuit 1", '/', 1, "Circuit 1"},
                                                                        {"Circuit", '/', 1, "failed"},
                                                                        {"A_B", '_', 2, "first"},
                                                                        {"a/b/c", '/', 2, "c"},
                                                                        {"a/b/", '/', 2, ""},
                                                                        {"text", '/', 0, "text"}};
    for (const auto& [text, delimiter, count, result] : cases)
        EXPECT_EQ(extractStringAfterDelimiter(text, delimiter, count), result) << text;
}

TEST(CircuitElementSubcircuit, PinsFollowTheirNumberThenTheTerminalOrderThenTheirNames)
{
    CircuitElementSubcircuit numbered;
    for (const char* pin : {"Connectable3", "Connectable10", "ConnectableA", "Connectable1"})
        numbered.addConnection(pin, Connection());
    EXPECT_EQ(numbered.getAllPoles(),
              (std::vector<std::string>{"ConnectableA", "Connectable1", "Connectable3", "Connectable10"}));

    CircuitElementSubcircuit named;
    named.addConnection("a", Connection());
    named.addConnection("b", Connection());
    named.terminalOrder = {"b", "c", "a"};
    EXPECT_EQ(named.getAllPoles(), (std::vector<std::string>{"b", "c", "a"}));
    named.terminalOrder = {"c"};
    EXPECT_EQ(named.getAllPoles(), (std::vector<std::string>{"a", "b"}));
}

TEST(CircuitElement, OnlyCircuitElementsAreMadeAndTheirValuesReadAsNgspiceExpectsThem)
{
    for (const char* className :
         {"EntityBlockCircuitGND", "EntityBlockCircuitTerminal", "EntityBlockCircuitLabel", "EntityBlockConnection"})
        EXPECT_EQ(CircuitElement::createFromClassName(className), nullptr) << className;
    EXPECT_EQ(CircuitElement::createFromClassName("EntityBlockCircuitResistor")->getNetlistPrefix(), "R");

    BehavioralSource source;
    source.sourceType = "I";
    source.expression = "x*2";
    EXPECT_EQ(source.getValue(), "I = x*2");
    source.expression = "  v=x";
    EXPECT_EQ(source.getValue(), "v=x");

    TransmissionLine line;
    line.impedance = "50";
    line.transmissionDelay = "1n";
    EXPECT_EQ(line.getValue(), "Z0=50 TD=1n");
    EXPECT_EQ(line.getAllPoles(),
              (std::vector<std::string>{"PositivePole1", "NegativePole1", "PositivePole2", "NegativePole2"}));
}

TEST(Circuit, AWireEndAtAJunctionReachesNoElement)
{
    Circuit circuit;
    circuit.addElement(7, std::make_unique<Resistor>());
    circuit.connect("Circuits/Filter/Connector_3", 7, Connection());
    EXPECT_TRUE(circuit.elements.at(7)->getConnections().empty());
    circuit.connect("positivePole", 7, Connection());
    EXPECT_EQ(circuit.elements.at(7)->getConnections().size(), 1);
}

TEST(ResultCurves, CurrentsAreToldFromVoltagesAndNamedAfterTheirElements)
{
    const std::pair<const char*, bool> vectors[] = {{"v_v1#branch", true}, {"I(R1)", true},   {"q#i1", true},
                                                    {"V(1)", false},       {"vd_2:0", false}, {"i(", false}};
    for (const auto& [name, isCurrent] : vectors)
        EXPECT_EQ(BlockEntityHandler::isCurrentVector(name), isCurrent) << name;

    const std::map<std::string, std::string> elements = {{"v_v1", "V1"}, {"r_r1", "R1"}, {"q#i1", "Q"}};
    EXPECT_EQ(BlockEntityHandler::displayNameOf("V_V1#branch", elements), "V1");
    EXPECT_EQ(BlockEntityHandler::displayNameOf("I(R_R1)", elements), "R1");
    EXPECT_EQ(BlockEntityHandler::displayNameOf("q#I1", elements), "Q");
    EXPECT_EQ(BlockEntityHandler::displayNameOf("V(3)", elements), "V(3)");
}

TEST(SimulationResults, ProgressIsTheWholePartOfEachPercentage)
{
    const std::pair<const char*, std::vector<int>> texts[] = {
        {"Reference value : 1.2e-3  50%", {50}}, {"12.5%", {12}}, {"100 %", {}}, {"tran 3% 45.7%", {3, 45}}};
    for (const auto& [text, percentages] : texts)
        EXPECT_EQ(SimulationResults::extractPercentages(text), percentages) << text;
}

} // namespace bv::circuits
