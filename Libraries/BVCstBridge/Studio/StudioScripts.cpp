#include "BVCstBridge/Studio/StudioScripts.h"

#include <initializer_list>
#include <stdexcept>
#include <string_view>

namespace bv::cstBridge::StudioScripts {

namespace {

/// Writes units.info and parameters.info into the upload folder.
constexpr std::string_view generalMacro[] = {
    "'#Language \"WWB-COM\" ",
    "",
    "Option Explicit",
    "",
    "Dim baseFolder As String",
    "",
    "Sub ExportUnits()",
    "     Print #1, Units.GetUnit(\"Length\")",
    "     Print #1, Units.GetUnit(\"Temperature\")",
    "     Print #1, Units.GetUnit(\"Voltage\")",
    "     Print #1, Units.GetUnit(\"Current\")",
    "     Print #1, Units.GetUnit(\"Resistance\")",
    "     Print #1, Units.GetUnit(\"Conductance\")",
    "     Print #1, Units.GetUnit(\"Capacitance\")",
    "     Print #1, Units.GetUnit(\"Inductance\")",
    "     Print #1, Units.GetUnit(\"Frequency\")",
    "     Print #1, Units.GetUnit(\"Time\")",
    "End Sub",
    "",
    "Sub ExportParameters()",
    "\t\tPrint #1, CStr(GetNumberOfParameters())",
    "\t\tDim index As Long",
    "\t\tFor index = 0 To GetNumberOfParameters()-1",
    "\t\t\tPrint #1, GetParameterName(index)",
    "\t\t\tPrint #1, CStr(GetParameterNValue(index))",
    "\t\t\tPrint #1, GetParameterDescription(GetParameterName(index))",
    "\t\tNext",
    "End Sub",
    "",
    "Sub Main",
    "",
    "\tbaseFolder = GetProjectPath(\"Temp\") + \"/Upload\"",
    "\tOn Error Resume Next",
    "\tMkDir baseFolder",
    "",
    "\tOpen baseFolder + \"/units.info\" For Output As #1",
    "\tExportUnits()",
    "\tClose #1",
    "",
    "\tOpen baseFolder + \"/parameters.info\" For Output As #1",
    "\tExportParameters()",
    "\tClose #1",
    "",
    "End Sub",
};

/// Writes shape.info, one STL file per solid and material.info into the upload folder.
constexpr std::string_view modelMacro[] = {
    "'#Language \"WWB-COM\" ",
    "",
    "Option Explicit",
    "",
    "Dim count As Long",
    "Dim baseFolder As String",
    "",
    "",
    "Sub ExportSolidChildItem(parent$)",
    "",
    "\tDim item As String",
    "\titem = Resulttree.GetFirstChildName(parent$)",
    "",
    "\tIf item = \"\" Then",
    "\t\tDim itemName As String",
    "\t\titemName = Right(parent, Len(parent)-11)",
    "\t\tDim index As Long",
    "\t\tindex = InStrRev(itemName, \"\\\")",
    "\t\tDim solidName As String",
    "\t\tDim componentName As String",
    "\t\tsolidName = Right(itemName, Len(itemName)-index)",
    "\t\tcomponentName = Left(itemName, index-1)",
    "",
    "\t\tcomponentName = Replace(componentName, \"\\\", \"/\")",
    "",
    "\t\tWith STL",
    "\t\t\t.Reset",
    "\t\t\t.FileName (baseFolder + \"/stl\" + CStr(count) + \".stl\")",
    "\t\t    .Name (solidName)",
    "\t   \t\t.Component (componentName)",
    "    \t\t.ExportFromActiveCoordinateSystem (False)",
    "    \t\t.ExportFileUnits(Units.GetUnit(\"Length\"))",
    "    \t\t.Write",
    "\t\tEnd With",
    "",
    "\t\tPrint #1, itemName",
    "\t\tPrint #1, Solid.GetMaterialNameForShape(componentName + \":\" + solidName)",
    "",
    "\t\tcount = count + 1",
    "\tEnd If",
    "",
    "\tWhile item <> \"\"",
    "\t    On Error Resume Next",
    "\t\tExportSolidChildItem(item)",
    "\t\titem = Resulttree.GetNextItemName(item)",
    "\tWend",
    "",
    "End Sub",
    "",
    "Sub ExportMaterials()",
    "",
    "\tDim index As Long",
    "\tFor index = 0 To Material.GetNumberOFMaterials()-1",
    "",
    "\t\tDim item As String",
    "\t\titem = Material.GetNameOfMaterialFromIndex(index)",
    "",
    "\t\tDim materialType As String",
    "\t\tmaterialType = Material.GetTypeOfMaterial(item)",
    "",
    "\t\tDim r As Double",
    "\t\tDim g As Double",
    "\t\tDim b As Double",
    "\t\tMaterial.GetColour(item, r, g, b)",
    "",
    "\t\tPrint #1, item",
    "\t\tPrint #1, r; \" \"; g; \" \"; b",
    "\t\tPrint #1, materialType",
    "",
    "\t\tIf materialType = \"Normal\" Then",
    "\t\t\tDim x As Double",
    "\t\t\tDim y As Double",
    "\t\t\tDim z As Double",
    "\t\t\tMaterial.GetEpsilon(item, x, y, z)",
    "\t\t\tPrint #1, x; \" \"; y; \" \"; z",
    "\t\t\tMaterial.GetMu(item, x, y, z)",
    "\t\t\tPrint #1, x; \" \"; y; \" \"; z",
    "\t\t\tMaterial.GetSigma(item, x, y, z)",
    "\t\t\tPrint #1, x; \" \"; y; \" \"; z",
    "\t\tEnd If",
    "\tNext",
    "End Sub",
    "",
    "Sub Main",
    "",
    "\tSetLock(True)",
    "",
    "\tbaseFolder = GetProjectPath(\"Temp\") + \"/Upload\"",
    "\tcount = 0",
    "",
    "\tScreenUpdating(False)",
    "\tDim currentItem As String",
    "\tcurrentItem = GetSelectedTreeItem()",
    "",
    "\tOpen baseFolder + \"/shape.info\" For Output As #1",
    "\tOn Error Resume Next",
    "\tExportSolidChildItem(\"Components\")",
    "\tClose #1",
    "",
    "\tSelectTreeItem(currentItem)",
    "\tScreenUpdating(True)",
    "",
    "\tOpen baseFolder + \"/material.info\" For Output As #1",
    "\tOn Error Resume Next",
    "\tExportMaterials()",
    "\tClose #1",
    "",
    "\tSetLock(False)",
    "End Sub",
};

class Text {
public:
    Text& line(std::string_view text)
    {
        m_text.append(text).push_back('\n');
        return *this;
    }
    template <typename... Pieces>
    Text& line(std::string_view first, const Pieces&... pieces)
    {
        m_text.append(first);
        (m_text.append(pieces), ...);
        m_text.push_back('\n');
        return *this;
    }

    /// A macro as a parenthesised sequence of Python literals, one per line of it.
    template <size_t Count>
    Text& macro(std::string_view opening, const std::string_view (&lines)[Count])
    {
        m_text.append(opening);
        for (size_t index = 0; index < Count; ++index) {
            if (index > 0)
                m_text.push_back('\n');
            m_text.push_back('"');
            for (const char c : lines[index]) {
                if (c == '\\' || c == '"')
                    m_text.push_back('\\');
                m_text.push_back(c);
            }
            m_text.append("\\n\"");
        }
        m_text.push_back('\n');
        return line(")");
    }

    std::string take() { return std::move(m_text); }

private:
    std::string m_text;
};

std::string idList(const std::vector<int64_t>& ids)
{
    std::string text;
    for (const int64_t id : ids)
        text += (text.empty() ? "" : ",") + std::to_string(id);
    return text;
}

Text& importLibraries(Text& text, const std::string& installationFolder)
{
    return text.line("import sys")
        .line("sys.path.append(r'", installationFolder, "/AMD64/python_cst_libraries')")
        .line("from cst.interface import DesignEnvironment");
}

/// Leaves in `prj` the project open in the first running design environment, tried by the process IDs in `idlist`,
/// that has it, or None; `whenFound` is what the script then does with it, before it stops looking.
Text& findRunningProject(Text& text, std::initializer_list<std::string_view> whenFound)
{
    text.line("de = None")
        .line("prj = None")
        .line("for id in idlist:")
        .line("    try:")
        .line("       print('trying to connect...')")
        .line("       de = DesignEnvironment.connect(id)")
        .line("       if de.is_connected():")
        .line("          print('connected.')")
        .line("          prj = de.get_open_project(fileName)");
    for (const std::string_view line : whenFound)
        text.line("          ", line);
    return text.line("          break").line("    except:").line("       de = None");
}

/// Lines 44 to 78 of the export for one kind of model: the 3D model or the schematic.
void exportResults(Text& text, std::string_view present, std::string_view getter)
{
    const std::string module = "project." + std::string(getter);
    text.line("if includeResults and ", present, ":")
        .line("    project = cst.results.ProjectFile(fileName, True)")
        .line("    results = ", module, ".get_tree_items()")
        .line("    if includeParametricResults:")
        .line("        runIds = ", module, ".get_all_run_ids()")
        .line("    else:")
        .line("        runIds = [0]")
        .line("    for id in runIds :")
        .line("        dict = ", module, ".get_parameter_combination(id)")
        .line("        exportFileName = exportFolder + '/' + str(id) + '/parameters.info'")
        .line("        os.makedirs(os.path.dirname(exportFileName), exist_ok = True)")
        .line("        f = open(exportFileName, 'w')")
        .line("        for key, value in dict.items() :")
        .line("            f.write(str(key) + '\\n' + str(value) + '\\n')")
        .line("        f.close()")
        .line("    for item in results :")
        .line("        try:")
        .line("            if includeParametricResults:")
        .line("                runIds = ", module, ".get_run_ids(item)")
        .line("            else:")
        .line("                runIds = [0]")
        .line("            for id in runIds : ")
        .line("                data = ", module, ".get_result_item(item, id, False)")
        // Result items are tree paths; their folders become folders here.
        .line("                exportFileName = exportFolder + '/' + str(id) + '/' + item.replace('\\\\', '/')")
        .line("                os.makedirs(os.path.dirname(exportFileName), exist_ok = True)")
        .line("                f = open(exportFileName, 'w')")
        .line("                f.write(data.title + '\\n')")
        .line("                f.write(data.xlabel + '\\n')")
        .line("                f.write(data.ylabel + '\\n')")
        .line("                f.write(str(len(data.get_data())) + '\\n')")
        .line("                for value in data.get_data() :")
        .line("                    f.write(str(value) + '\\n')")
        .line("                f.close()")
        .line("        except:")
        .line("            pass");
}

} // namespace

void requireLiteralPath(const std::string& path)
{
    if (path.find_first_of("'\r\n") != std::string::npos || path.ends_with('\\'))
        throw std::runtime_error("The path cannot be handed to CST Studio Suite, since it holds a quote, a line break "
                                 "or a final backslash: " +
                                 path);
}

std::string buildCloseProjectScript(const std::string& installationFolder, const std::string& projectFile,
                                    const std::vector<int64_t>& processIds)
{
    requireLiteralPath(installationFolder);
    requireLiteralPath(projectFile);
    Text text;
    text.line("fileName = r'", projectFile, "'").line("idlist = [", idList(processIds), "]");
    findRunningProject(importLibraries(text, installationFolder),
                       {"prj.close()", "if len(de.list_open_projects()) == 0:", "   de.close()"});
    return text.take();
}

std::string buildOpenProjectScript(const std::string& installationFolder, const std::string& projectFile)
{
    requireLiteralPath(installationFolder);
    requireLiteralPath(projectFile);
    Text text;
    text.line("fileName = r'", projectFile, "'");
    importLibraries(text, installationFolder)
        .line("de = DesignEnvironment.new()")
        .line("try:")
        .line("   prj = de.open_project(fileName)")
        .line("   prj.save();")
        .line("   print('project found')")
        .line("   de.set_quiet_mode(False)")
        .line("except:")
        .line("   de.close();")
        .line("   raise Exception('Unable to open project')");
    return text.take();
}

std::string buildExportScript(const std::string& installationFolder, const std::string& projectFile,
                              const std::string& exportFolder, const std::vector<int64_t>& processIds,
                              bool includeResults, bool includeParametricResults)
{
    requireLiteralPath(installationFolder);
    requireLiteralPath(projectFile);
    requireLiteralPath(exportFolder);
    const auto boolean = [](bool value) { return value ? "True" : "False"; };
    Text text;
    text.line("fileName = r'", projectFile, "'")
        .line("exportFolder = r'", exportFolder, "'")
        .line("includeResults = ", boolean(includeResults))
        .line("includeParametricResults = ", boolean(includeParametricResults))
        .line("idlist = [", idList(processIds), "]");
    findRunningProject(importLibraries(text, installationFolder).line("import cst.results, os"), {})
        .line("if (prj == None):")
        .line("    print('project not found, creating new instance')")
        .line("    de = DesignEnvironment.new()")
        .line("    try:")
        .line("       prj = de.open_project(fileName)")
        .line("       print('project found')")
        .line("    except:")
        .line("       de.close();")
        .line("       raise Exception('Unable to open project')")
        .line("print('saving project')")
        .line("prj.save()")
        .line("print('saving done')")
        .line("has3D = (prj.model3d != None)")
        .line("hasSchematic = (prj.schematic != None)")
        .macro("vbaCodeGeneral = (", generalMacro)
        .macro("vbaCode3D = (", modelMacro)
        .line("print('execute VBA code')")
        .line("prj.schematic.execute_vba_code(vbaCodeGeneral)")
        .line("if has3D:")
        .line("    prj.schematic.execute_vba_code(vbaCode3D)");
    exportResults(text, "has3D", "get_3d()");
    exportResults(text, "hasSchematic", "get_schematic()");
    text.line("de.set_quiet_mode(False)");
    return text.take();
}

} // namespace bv::cstBridge::StudioScripts
