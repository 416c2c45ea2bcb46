/*
 * Pins the JSON form of the library's records together with the reports their readers log. For a
 * plain record, expectDescriptionForm gets a JSON text and the reports that reading an empty
 * object must give; where the written text differs from the one read, it is passed as well. The
 * reports name the getter and the member in reading order, so a changed number type or reading
 * order shows up just like a renamed key. Records that depend on a version, append to what they
 * hold or resolve labels are also driven by tables of inputs through readInto, which gathers the
 * reports and the final outcome into one list.
 */
#include "Support/Logging/DescriptionForms.h"
#include "BVCore/Color/Color.h"
#include "BVCore/Color/ColorF.h"
#include "BVCore/Computer/SystemServiceConfigInfo.h"
#include "BVCore/DataLake/DataLakeAccessCfg.h"
#include "BVCore/DataLake/DataLakeQueryCfg.h"
#include "BVCore/DataLake/DataPointDecoder.h"
#include "BVCore/DataLake/QueryDescription.h"
#include "BVCore/DataLake/QueryTargetDescription.h"
#include "BVCore/DataLake/ValueComparisonDescription.h"
#include "BVCore/DataStructures/GenericDataStructSingle.h"
#include "BVCore/DataStructures/GenericDataStructVector.h"
#include "BVCore/Geometry/Point2D.h"
#include "BVCore/Geometry/Rect.h"
#include "BVCore/Geometry/Size2D.h"
#include "BVCore/Logging/LogMessage.h"
#include "BVCore/Metadata/DatasetDependencyInfo.h"
#include "BVCore/Metadata/DatasetDependencyInfos.h"
#include "BVCore/Metadata/MetadataCampaign.h"
#include "BVCore/Metadata/MetadataParameter.h"
#include "BVCore/Metadata/MetadataQuantity.h"
#include "BVCore/Metadata/MetadataSeries.h"
#include "BVCore/Processing/ValueProcessing.h"
#include "BVCore/Processing/ValueProcessors.h"
#include "BVCore/Project/ProjectCompareConfig.h"
#include "BVCore/Project/ProjectFilterData.h"
#include "BVCore/Project/ProjectInformation.h"
#include "BVCore/Scripts/PythonParameter.h"
#include "BVCore/Service/BasicServiceInformation.h"
#include "BVCore/Service/ReturnMessage.h"
#include "BVCore/Service/ServiceBase.h"
#include "BVCore/Service/ServiceDebugInformation.h"
#include "BVCore/Types/BasicEntityInformation.h"
#include "BVCore/Types/FileRecord.h"
#include "BVCore/Types/UIDNamePair.h"
#include "BVCore/Variable/TupleInstance.h"
#include "BVCore/Variable/VariableData.h"

using namespace bv;

// Each description with every member set, as it is written today, and the reports of reading an empty object.
TEST(DescriptionForms, EveryMemberIsWrittenAndReadBackAsBefore)
{
    // The four channels have different values, so a pair swapped in writing or reading would
    // change the text. A missing channel does not stop the read: each of the four gives its own
    // report.
    test::expectDescriptionForm<Color>(
        R"({"r":101,"g":102,"b":103,"a":104})",
        {"bv::json::getInt: JSON object member \"r\" missing", "bv::json::getInt: JSON object member \"g\" missing",
         "bv::json::getInt: JSON object member \"b\" missing", "bv::json::getInt: JSON object member \"a\" missing"});

    // Quarters are exact in binary, so a float can pass through JSON and back without extra
    // digits. A value such as 0.1 could come back as 0.10000000149 once widened to double, and the
    // text comparison would then fail for no useful reason.
    test::expectDescriptionForm<ColorF>(R"({"r":1.25,"g":2.25,"b":3.25,"a":4.25})",
                                        {"bv::json::getFloat: JSON object member \"r\" missing",
                                         "bv::json::getFloat: JSON object member \"g\" missing",
                                         "bv::json::getFloat: JSON object member \"b\" missing",
                                         "bv::json::getFloat: JSON object member \"a\" missing"});

    // Adjacent raw literals are joined into one text, so the break after "Ser" adds no character.
    // When a key is added, the comma has to stand inside one of the two pieces.
    test::expectDescriptionForm<SystemServiceConfigInfo>(
        R"({"Service":"text1","Display":"text2","Bin":"text3","Cfg":"text4","Ser":"text5",)"
        R"("Type":"text6"})",
        {"bv::json::getString: JSON object member \"Service\" missing",
         "bv::json::getString: JSON object member \"Display\" missing",
         "bv::json::getString: JSON object member \"Bin\" missing",
         "bv::json::getString: JSON object member \"Cfg\" missing",
         "bv::json::getString: JSON object member \"Ser\" missing",
         "bv::json::getString: JSON object member \"Type\" missing"});

    // The number in a value counts members and entries in written order, containers included:
    // DataDimension takes 3, so its entries are 104 and 105, and TupleInstance takes 6, so its
    // first string is "text7". A missing TupleInstance is reported once and then read as if it
    // were empty, which adds the reports for its two names. Its units and element types may be
    // absent without a report, so six reports are expected here.
    test::expectDescriptionForm<DataPointDecoder>(
        R"({"FieldName":"text1","Label":"text2","DataDimension":[104,105],"TupleInstance":{"TupleTypeName":"text7",)"
        R"("TupleFormatName":"text8","TupleUnits":["text10","text11"],"TupleElementDataTypes":["text13",)"
        R"("text14"]}})",
        {"bv::json::getString: JSON object member \"FieldName\" missing",
         "bv::json::getString: JSON object member \"Label\" missing",
         "bv::json::getUIntVector: JSON object member \"DataDimension\" missing",
         "bv::json::getObject: JSON object member \"TupleInstance\" missing",
         "bv::json::getString: JSON object member \"TupleTypeName\" missing",
         "bv::json::getString: JSON object member \"TupleFormatName\" missing"});

    // Reports come depth first. The missing comparison gives one report, its four strings four,
    // its tuple one and the two names in the tuple two, which makes eight; the target then adds
    // six in the same way. The tuple members therefore appear twice with identical wording, and
    // only their position tells which tuple is meant.
    test::expectDescriptionForm<QueryDescription>(
        R"({"comparison":{"Comparator":"text2","Name":"text3","Value":"text4","TupleTarget":"text5",)"
        R"("Tuple":{"TupleTypeName":"text7","TupleFormatName":"text8","TupleUnits":["text10",)"
        R"("text11"],"TupleElementDataTypes":["text13","text14"]}},"targetDesc":{"mongoField":"text16",)"
        R"("TargetLabel":"text17","Tuple":{"TupleTypeName":"text19","TupleFormatName":"text20",)"
        R"("TupleUnits":["text22","text23"],"TupleElementDataTypes":["text25","text26"]}}})",
        {"bv::json::getObject: JSON object member \"comparison\" missing",
         "bv::json::getString: JSON object member \"Comparator\" missing",
         "bv::json::getString: JSON object member \"Name\" missing",
         "bv::json::getString: JSON object member \"Value\" missing",
         "bv::json::getString: JSON object member \"TupleTarget\" missing",
         "bv::json::getObject: JSON object member \"Tuple\" missing",
         "bv::json::getString: JSON object member \"TupleTypeName\" missing",
         "bv::json::getString: JSON object member \"TupleFormatName\" missing",
         "bv::json::getObject: JSON object member \"targetDesc\" missing",
         "bv::json::getString: JSON object member \"mongoField\" missing",
         "bv::json::getString: JSON object member \"TargetLabel\" missing",
         "bv::json::getObject: JSON object member \"Tuple\" missing",
         "bv::json::getString: JSON object member \"TupleTypeName\" missing",
         "bv::json::getString: JSON object member \"TupleFormatName\" missing"});

    // The same record as inside the query, now at the top level, so its numbering starts again at
    // 1. It stores the tuple under "Tuple", whereas the decoder above uses "TupleInstance"; the
    // two keys are not interchangeable.
    test::expectDescriptionForm<QueryTargetDescription>(
        R"({"mongoField":"text1","TargetLabel":"text2","Tuple":{"TupleTypeName":"text4",)"
        R"("TupleFormatName":"text5","TupleUnits":["text7","text8"],"TupleElementDataTypes":["text10",)"
        R"("text11"]}})",
        {"bv::json::getString: JSON object member \"mongoField\" missing",
         "bv::json::getString: JSON object member \"TargetLabel\" missing",
         "bv::json::getObject: JSON object member \"Tuple\" missing",
         "bv::json::getString: JSON object member \"TupleTypeName\" missing",
         "bv::json::getString: JSON object member \"TupleFormatName\" missing"});

    // The comparator is written before the name, while the constructor of this class takes the
    // name first. Reading goes by key and would not notice a swap in the written order, but the
    // comparison of texts does.
    test::expectDescriptionForm<ValueComparisonDescription>(
        R"({"Comparator":"text1","Name":"text2","Value":"text3","TupleTarget":"text4",)"
        R"("Tuple":{"TupleTypeName":"text6","TupleFormatName":"text7","TupleUnits":["text9",)"
        R"("text10"],"TupleElementDataTypes":["text12","text13"]}})",
        {"bv::json::getString: JSON object member \"Comparator\" missing",
         "bv::json::getString: JSON object member \"Name\" missing",
         "bv::json::getString: JSON object member \"Value\" missing",
         "bv::json::getString: JSON object member \"TupleTarget\" missing",
         "bv::json::getObject: JSON object member \"Tuple\" missing",
         "bv::json::getString: JSON object member \"TupleTypeName\" missing",
         "bv::json::getString: JSON object member \"TupleFormatName\" missing"});

    test::expectDescriptionForm<DatasetDependencyInfo>(R"({"Label":"text1","Unit":"text2","Value":"text3"})",
                                                       {"bv::json::getString: JSON object member \"Label\" missing",
                                                        "bv::json::getString: JSON object member \"Unit\" missing",
                                                        "bv::json::getString: JSON object member \"Value\" missing"});

    // A missing list is reported once and has no entries to read, so no reports about "Label",
    // "Unit" or "Value" follow. That differs from a missing object, whose members are reported one
    // by one.
    test::expectDescriptionForm<DatasetDependencyInfos>(
        R"({"Infos":[{"Label":"text3","Unit":"text4","Value":"text5"},{"Label":"text7",)"
        R"("Unit":"text8","Value":"text9"}]})",
        {"bv::json::getObjectList: JSON object member \"Infos\" missing"});

    // Neither "DependingParametersIDs" nor "TupleDescription" is reported when absent, so both are
    // optional to the reader and four reports remain. The ids lie above 4294967295 to show that
    // they keep 64 bits: cut to 32 bits, 5000000004 would come back as 705032708.
    test::expectDescriptionForm<MetadataQuantity>(
        R"({"Label":"text1","Name":"text2","DependingParametersIDs":[5000000004,5000000005],)"
        R"("DependingParametersLabels":["text7","text8"],"TupleDescription":{"TupleTypeName":"text10",)"
        R"("TupleFormatName":"text11","TupleUnits":["text13","text14"],"TupleElementDataTypes":["text16",)"
        R"("text17"]},"Dimensions":[119,120]})",
        {"bv::json::getString: JSON object member \"Label\" missing",
         "bv::json::getString: JSON object member \"Name\" missing",
         "bv::json::getStringVector: JSON object member \"DependingParametersLabels\" missing",
         "bv::json::getUIntVector: JSON object member \"Dimensions\" missing"});

    // Read in another order than written: the unit before the type.
    test::expectDescriptionForm<MetadataParameter>(
        R"({"Label":"text1","Name":"text2","Type":"text3","Unit":"text4","Values":[1.5,7,"text9",true]})",
        {"bv::json::getString: JSON object member \"Label\" missing",
         "bv::json::getString: JSON object member \"Name\" missing",
         "bv::json::getString: JSON object member \"Unit\" missing",
         "bv::json::getString: JSON object member \"Type\" missing",
         "bv::json::getArray: JSON object member \"Values\" missing"});

    // Each list has two entries, so the order within a list is checked along with its key. The six
    // members are alike in type and differ by key alone, which makes the distinct numbers the only
    // way to see two lists exchanged.
    test::expectDescriptionForm<ProjectFilterData>(
        R"({"ProjectGroups":["text2","text3"],"ProjectTypes":["text5","text6"],"ProjectNames":["text8",)"
        R"("text9"],"Tags":["text11","text12"],"Owners":["text14","text15"],"UserGroups":["text17",)"
        R"("text18"]})",
        {"bv::json::getStringList: JSON object member \"ProjectGroups\" missing",
         "bv::json::getStringList: JSON object member \"ProjectTypes\" missing",
         "bv::json::getStringList: JSON object member \"ProjectNames\" missing",
         "bv::json::getStringList: JSON object member \"Tags\" missing",
         "bv::json::getStringList: JSON object member \"Owners\" missing",
         "bv::json::getStringList: JSON object member \"UserGroups\" missing"});

    // The version goes through getInt and the three times through getInt64; the times do not fit
    // into 32 bits, so a narrower member would change them. The last digits still give the
    // position: 6, 7 and 8, after which the array "Groups" takes 9 and its first entry is
    // "text10".
    test::expectDescriptionForm<ProjectInformation>(
        R"({"Version":101,"Name":"text2","Type":"text3","UserName":"text4","Collection":"text5",)"
        R"("CreationTime":1700000000006,"LastAccessTime":1700000000007,"LastModifiedTime":1700000000008,)"
        R"("Groups":["text10","text11"],"Tags":["text13","text14"],"ProjectGroup":"text15"})",
        {"bv::json::getInt: JSON object member \"Version\" missing",
         "bv::json::getString: JSON object member \"Name\" missing",
         "bv::json::getString: JSON object member \"Type\" missing",
         "bv::json::getString: JSON object member \"UserName\" missing",
         "bv::json::getString: JSON object member \"Collection\" missing",
         "bv::json::getInt64: JSON object member \"CreationTime\" missing",
         "bv::json::getInt64: JSON object member \"LastAccessTime\" missing",
         "bv::json::getInt64: JSON object member \"LastModifiedTime\" missing",
         "bv::json::getStringList: JSON object member \"Groups\" missing",
         "bv::json::getStringList: JSON object member \"Tags\" missing",
         "bv::json::getString: JSON object member \"ProjectGroup\" missing"});

    // The dot belongs to the key. Both members lie flat in the object, and no nested object "BSI"
    // is involved.
    test::expectDescriptionForm<BasicServiceInformation>(
        R"({"BSI.ServiceName":"text1","BSI.ServiceType":"text2"})",
        {"bv::json::getString: JSON object member \"BSI.ServiceName\" missing",
         "bv::json::getString: JSON object member \"BSI.ServiceType\" missing"});

    // The ID is read as unsigned and the session count as signed, as the getters in the reports
    // show. 40001 lies above 32767, the largest signed 16-bit value, yet still fits into an
    // unsigned 16-bit one, so the ID may be held in either an unsigned short or something wider.
    test::expectDescriptionForm<ServiceBase>(
        R"({"ID":40001,"Name":"text2","Type":"text3","URL":"text4","SiteID":"text5",)"
        R"("SessionCount":106})",
        {"bv::json::getUInt: JSON object member \"ID\" missing",
         "bv::json::getString: JSON object member \"Name\" missing",
         "bv::json::getString: JSON object member \"Type\" missing",
         "bv::json::getString: JSON object member \"URL\" missing",
         "bv::json::getString: JSON object member \"SiteID\" missing",
         "bv::json::getInt: JSON object member \"SessionCount\" missing"});

    // Two widths meet in one record: the ID goes through getUInt and the process ID through
    // getUInt64. The process ID 5000000005 needs more than 32 bits, so taking the narrower getter
    // for it would be noticed.
    test::expectDescriptionForm<ServiceDebugInformation>(
        R"({"ID":40001,"Name":"text2","URL":"text3","WebsocketURL":"text4","ProcessID":5000000005})",
        {"bv::json::getUInt: JSON object member \"ID\" missing",
         "bv::json::getString: JSON object member \"Name\" missing",
         "bv::json::getString: JSON object member \"URL\" missing",
         "bv::json::getString: JSON object member \"WebsocketURL\" missing",
         "bv::json::getUInt64: JSON object member \"ProcessID\" missing"});

    // The ID and the version are both unsigned 64-bit numbers and differ by one, which is enough
    // to reveal an exchange of the two.
    test::expectDescriptionForm<BasicEntityInformation>(
        R"({"EntityName":"text1","EntityID":5000000002,"EntityVersion":5000000003})",
        {"bv::json::getString: JSON object member \"EntityName\" missing",
         "bv::json::getUInt64: JSON object member \"EntityID\" missing",
         "bv::json::getUInt64: JSON object member \"EntityVersion\" missing"});

    test::expectDescriptionForm<FileRecord>(R"({"P":"text1","S":5000000002,"M":5000000003})",
                                            {"bv::json::getString: JSON object member \"P\" missing",
                                             "bv::json::getUInt64: JSON object member \"S\" missing",
                                             "bv::json::getUInt64: JSON object member \"M\" missing"});

    test::expectDescriptionForm<UIDNamePair>(R"({"UID":5000000001,"Name":"text2"})",
                                             {"bv::json::getUInt64: JSON object member \"UID\" missing",
                                              "bv::json::getString: JSON object member \"Name\" missing"});

    // The source of the pattern seen in the records that contain a tuple: only the type name and
    // the format name are reported when missing. The units and the element types are taken as
    // empty without a word, so making one of them mandatory would lengthen the expected reports of
    // the records above that hold a tuple.
    test::expectDescriptionForm<TupleInstance>(
        R"({"TupleTypeName":"text1","TupleFormatName":"text2","TupleUnits":["text4",)"
        R"("text5"],"TupleElementDataTypes":["text7","text8"]})",
        {"bv::json::getString: JSON object member \"TupleTypeName\" missing",
         "bv::json::getString: JSON object member \"TupleFormatName\" missing"});

    // The version is text although it looks like a number, hence the quotes around 7 and the use
    // of getString. The flags are stored by name in a list of strings, so their numeric values do
    // not appear in the JSON.
    test::expectDescriptionForm<ProjectCompareConfig>(
        R"({"TargetProjectName":"target1","TargetProjectVersion":"7","Flags":["CompareProperties",)"
        R"("CompareData"]})",
        {"bv::json::getString: JSON object member \"TargetProjectName\" missing",
         "bv::json::getString: JSON object member \"TargetProjectVersion\" missing",
         "bv::json::getStringList: JSON object member \"Flags\" missing"});

    // "AdditionalParam" carries free JSON, here a string and an array that mixes 1 and 2.5; it has
    // to come back unchanged, with the whole number still written without a fraction. Its absence
    // is not reported, so just the two strings appear in the list.
    test::expectDescriptionForm<PythonParameter>(
        R"({"EntityName":"entity1","AdditionalParam":{"Mode":"fast","Steps":[1,2.5]},)"
        R"("Type":"type2"})",
        {"bv::json::getString: JSON object member \"EntityName\" missing",
         "bv::json::getString: JSON object member \"Type\" missing"});
}

// The geometry records in each of their number types, the processors (whose class name their factory reads) and the
// query of the data lake.
TEST(DescriptionForms, GeometryProcessorsAndQueriesAreWrittenAndReadBackAsBefore)
{
    // One coordinate is negative, so a reader that took the values as unsigned would fail.
    test::expectDescriptionForm<Point2D>(
        R"({"x":101,"y":-102})",
        {"bv::json::getInt: JSON object member \"x\" missing", "bv::json::getInt: JSON object member \"y\" missing"});
    // The double version of the point. Its keys equal those of the integer one, so nothing in the
    // JSON says which number type wrote it; the type that reads it decides.
    test::expectDescriptionForm<Point2DD>(R"({"x":1.25,"y":-2.5})",
                                          {"bv::json::getDouble: JSON object member \"x\" missing",
                                           "bv::json::getDouble: JSON object member \"y\" missing"});
    // The text is the same as for the double version, and the difference shows in the reports
    // alone: getFloat here, getDouble above. They confirm that each instantiation picks the getter
    // of its own number type.
    test::expectDescriptionForm<Point2DF>(R"({"x":1.25,"y":-2.5})",
                                          {"bv::json::getFloat: JSON object member \"x\" missing",
                                           "bv::json::getFloat: JSON object member \"y\" missing"});
    test::expectDescriptionForm<Size2D>(R"({"w":101,"h":102})", {"bv::json::getInt: JSON object member \"w\" missing",
                                                                 "bv::json::getInt: JSON object member \"h\" missing"});
    // As with the points, the three number types of the size share their keys and are told apart
    // by the getter that reports.
    test::expectDescriptionForm<Size2DD>(R"({"w":1.25,"h":2.5})",
                                         {"bv::json::getDouble: JSON object member \"w\" missing",
                                          "bv::json::getDouble: JSON object member \"h\" missing"});
    test::expectDescriptionForm<Size2DF>(R"({"w":1.25,"h":2.5})",
                                         {"bv::json::getFloat: JSON object member \"w\" missing",
                                          "bv::json::getFloat: JSON object member \"h\" missing"});
    // Each corner is a nested point. A missing corner gives one report and is then read as an
    // empty point, which gives two more, so "x" and "y" turn up twice and the total is six. The
    // first corner is finished before the second begins.
    test::expectDescriptionForm<Rect>(
        R"({"TopLeft":{"x":-101,"y":102},"BottomRight":{"x":103,"y":104}})",
        {"bv::json::getObject: JSON object member \"TopLeft\" missing",
         "bv::json::getInt: JSON object member \"x\" missing", "bv::json::getInt: JSON object member \"y\" missing",
         "bv::json::getObject: JSON object member \"BottomRight\" missing",
         "bv::json::getInt: JSON object member \"x\" missing", "bv::json::getInt: JSON object member \"y\" missing"});
    test::expectDescriptionForm<RectD>(R"({"TopLeft":{"x":-1.25,"y":2.5},"BottomRight":{"x":3.75,"y":4.5}})",
                                       {"bv::json::getObject: JSON object member \"TopLeft\" missing",
                                        "bv::json::getDouble: JSON object member \"x\" missing",
                                        "bv::json::getDouble: JSON object member \"y\" missing",
                                        "bv::json::getObject: JSON object member \"BottomRight\" missing",
                                        "bv::json::getDouble: JSON object member \"x\" missing",
                                        "bv::json::getDouble: JSON object member \"y\" missing"});
    // Takes the same text as the double rectangle above. The number type reaches down into the
    // nested points, as getFloat in the reports for "x" and "y" shows.
    test::expectDescriptionForm<RectF>(R"({"TopLeft":{"x":-1.25,"y":2.5},"BottomRight":{"x":3.75,"y":4.5}})",
                                       {"bv::json::getObject: JSON object member \"TopLeft\" missing",
                                        "bv::json::getFloat: JSON object member \"x\" missing",
                                        "bv::json::getFloat: JSON object member \"y\" missing",
                                        "bv::json::getObject: JSON object member \"BottomRight\" missing",
                                        "bv::json::getFloat: JSON object member \"x\" missing",
                                        "bv::json::getFloat: JSON object member \"y\" missing"});

    // Three arguments: the text to read, the text then written, and the reports. The processor
    // writes its class name first but does not read it, so the input works without one and an
    // empty object is reported only for "Summand". Dropping the name from the output would leave a
    // list of processors without the means to recreate its entries.
    test::expectDescriptionForm<ValueProcessorAdd>(R"({"Summand":1.25})",
                                                   R"({"ClassName":"ValueProcessorAdd","Summand":1.25})",
                                                   {"bv::json::getDouble: JSON object member \"Summand\" missing"});
    test::expectDescriptionForm<ValueProcessorMultiply>(R"({"Factor":-2.5})",
                                                        R"({"ClassName":"ValueProcessorMultiply","Factor":-2.5})",
                                                        {"bv::json::getDouble: JSON object member \"Factor\" missing"});
    // Both numbers are doubles and are read in the order in which they are written. The class name
    // stands before them, outside the two members that the processor reads itself.
    test::expectDescriptionForm<ValueProcessorPow>(
        R"({"Multiplier":1.25,"Exponent":3.5})",
        R"({"ClassName":"ValueProcessorPow","Multiplier":1.25,"Exponent":3.5})",
        {"bv::json::getDouble: JSON object member \"Multiplier\" missing",
         "bv::json::getDouble: JSON object member \"Exponent\" missing"});
    // "LogBase" is a whole number in the JSON, written as 1 and not 1.0, and is read through
    // getInt, while the multiplier next to it is a double.
    test::expectDescriptionForm<ValueProcessorLog>(R"({"Multiplier":1.25,"LogBase":1})",
                                                   R"({"ClassName":"ValueProcessorLog","Multiplier":1.25,"LogBase":1})",
                                                   {"bv::json::getDouble: JSON object member \"Multiplier\" missing",
                                                    "bv::json::getInt: JSON object member \"LogBase\" missing"});
    // Has "Divisor" where the logarithm has "Multiplier", so the stored members of one processor
    // do not fit the other, even though both have a "LogBase".
    test::expectDescriptionForm<ValueProcessorExp>(R"({"Divisor":1.25,"LogBase":1})",
                                                   R"({"ClassName":"ValueProcessorExp","Divisor":1.25,"LogBase":1})",
                                                   {"bv::json::getDouble: JSON object member \"Divisor\" missing",
                                                    "bv::json::getInt: JSON object member \"LogBase\" missing"});

    // In a list the class name must stand in the text that is read, since it decides which
    // processor an entry becomes. The two entries are of different classes, and their order has to
    // survive because the processors are kept as a sequence. Without the list there is one report
    // and no processor.
    test::expectDescriptionForm<ValueProcessing>(
        R"({"Processors":[{"ClassName":"ValueProcessorPow","Multiplier":1.25,"Exponent":3.5},)"
        R"({"ClassName":"ValueProcessorAdd","Summand":-2.5}]})",
        {"bv::json::getObjectList: JSON object member \"Processors\" missing"});

    // Covers comparisons with filled and with empty tuple lists; an empty list is written as []
    // and not left out. In the reports "Parameters" and "SeriesMD" are lists and cost one line
    // each, but "Quantities" is a single comparison and is read on as an empty object, which costs
    // eight. With the last three members that makes thirteen.
    test::expectDescriptionForm<DataLakeQueryCfg>(
        R"({"Parameters":[{"Comparator":"text2","Name":"text3","Value":"text4","TupleTarget":"text5",)"
        R"("Tuple":{"TupleTypeName":"text7","TupleFormatName":"text8","TupleUnits":["text10"],)"
        R"("TupleElementDataTypes":["text13"]}},{"Comparator":"text22","Name":"text23","Value":"text24",)"
        R"("TupleTarget":"text25","Tuple":{"TupleTypeName":"text27","TupleFormatName":"text28","TupleUnits":[],)"
        R"("TupleElementDataTypes":[]}}],"SeriesMD":[{"Comparator":"text32","Name":"text33","Value":"text34",)"
        R"("TupleTarget":"text35","Tuple":{"TupleTypeName":"text37","TupleFormatName":"text38","TupleUnits":[],)"
        R"("TupleElementDataTypes":[]}}],"Quantities":{"Comparator":"text42","Name":"text43","Value":"text44",)"
        R"("TupleTarget":"text45","Tuple":{"TupleTypeName":"text47","TupleFormatName":"text48",)"
        R"("TupleUnits":["text49"],"TupleElementDataTypes":["text50"]}},"SeriesLabel":"text51",)"
        R"("CollectionName":"text52","MatrixDimensions":[53,54]})",
        {"bv::json::getObjectList: JSON object member \"Parameters\" missing",
         "bv::json::getObjectList: JSON object member \"SeriesMD\" missing",
         "bv::json::getObject: JSON object member \"Quantities\" missing",
         "bv::json::getString: JSON object member \"Comparator\" missing",
         "bv::json::getString: JSON object member \"Name\" missing",
         "bv::json::getString: JSON object member \"Value\" missing",
         "bv::json::getString: JSON object member \"TupleTarget\" missing",
         "bv::json::getObject: JSON object member \"Tuple\" missing",
         "bv::json::getString: JSON object member \"TupleTypeName\" missing",
         "bv::json::getString: JSON object member \"TupleFormatName\" missing",
         "bv::json::getString: JSON object member \"SeriesLabel\" missing",
         "bv::json::getString: JSON object member \"CollectionName\" missing",
         "bv::json::getUIntVector: JSON object member \"MatrixDimensions\" missing"});
}

// The access to a data lake: maps stored as arrays of key and value, decoders found again by their labels.
TEST(DescriptionForms, DataLakeAccessIsWrittenAndReadBackAsBefore)
{
    // Builds the JSON of one decoder from a suffix: "8" gives "field8", "label8", "type8" and
    // "format8", with fixed dimensions, unit and element type. It joins plain text instead of
    // calling the decoder's own toJson, so the expectation does not depend on the code being
    // tested.
    const auto decoder = [](const std::string& n) {
        return R"({"FieldName":"field)" + n + R"(","Label":"label)" + n + R"(","DataDimension":[1,2],)" +
               R"("TupleInstance":{"TupleTypeName":"type)" + n + R"(","TupleFormatName":"format)" + n +
               R"(","TupleUnits":["V"],"TupleElementDataTypes":["double"]}})";
    };
    // Each map becomes an array of two-member objects, and the key names depend on the map:
    // Collection and Query, Series and Data, Field and Decoder, or Field and Transformer. The
    // outer "text8" differs from the decoder's own "field8", so using one in place of the other is
    // noticed. A parameter field has one processing, whereas a quantity field has a list of them,
    // and the first one in that list is empty.
    const std::string access =
        R"({"CollectionNameBase":"text1","CollectionQueryMap":[{"Collection":"text2","Query":"text3"},)"
        R"({"Collection":"text4","Query":"text5"}],"SeriesMetadataMap":[{"Series":"text6","Data":{"Solver":"text7"}}],)"
        R"("FieldDecodersParam":[{"Field":"text8","Decoder":)" +
        decoder("8") + R"(},{"Field":"text9","Decoder":)" + decoder("9") +
        R"(}],"FieldDecodersQuant":[{"Field":"text10","Decoder":)" + decoder("10") +
        R"(}],"FieldDecodersSer":[{"Field":"text11","Decoder":)" + decoder("11") +
        R"(}],"ValueTransformersParam":[{"Field":"text12","Transformer":{"Processors":[{)"
        R"("ClassName":"ValueProcessorAdd","Summand":1.25}]}}],"ValueTransformersQuant":[{"Field":"text13",)"
        R"("Transformer":[{"Processors":[]},{"Processors":[{"ClassName":"ValueProcessorMultiply",)"
        R"("Factor":2.5}]}]}]})";
    // Eight members and eight reports: seven of the members are lists, so nothing inside them is
    // reported when they are missing.
    test::expectDescriptionForm<DataLakeAccessCfg>(
        access, {"bv::json::getString: JSON object member \"CollectionNameBase\" missing",
                 "bv::json::getObjectList: JSON object member \"CollectionQueryMap\" missing",
                 "bv::json::getObjectList: JSON object member \"SeriesMetadataMap\" missing",
                 "bv::json::getObjectList: JSON object member \"FieldDecodersParam\" missing",
                 "bv::json::getObjectList: JSON object member \"FieldDecodersQuant\" missing",
                 "bv::json::getObjectList: JSON object member \"FieldDecodersSer\" missing",
                 "bv::json::getObjectList: JSON object member \"ValueTransformersParam\" missing",
                 "bv::json::getObjectList: JSON object member \"ValueTransformersQuant\" missing"});

    // The lookups by label leave no trace in the JSON, so comparing texts cannot vouch for them.
    // The configuration is read once more here in order to query them.
    JsonDocument document;
    // An assertion that ends the test: with a document that did not parse, the checks below would
    // fail for a misleading reason.
    ASSERT_TRUE(document.fromJson(access));
    DataLakeAccessCfg read;
    read.setFromJsonObject(document.getConstObject());
    std::vector<std::string> labels;
    // The braced list copies the three maps, which must share one type for this to compile. The
    // copied pointers still lead to the decoders inside "read", so that record has to outlive the
    // loop.
    for (const auto& byLabel : {read.getAllFieldDecoderParameterByLabel(), read.getAllFieldDecoderQuantityByLabel(),
                                read.getAllFieldDecoderSeriesByLabel()}) {
        // Takes the field name from the decoder behind the pointer and not from the key of the
        // stored map, hence "field8" and not "text8".
        for (const auto& [label, found] : byLabel)
            labels.push_back(label + ":" + found->getFieldName());
    }
    // The order is part of the check: first the parameters, then the quantities, then the series.
    // Within one map sorted as text, "label10" would stand before "label8"; here it comes third
    // because it belongs to the quantities.
    EXPECT_THAT(labels, testing::ElementsAre("label8:field8", "label9:field9", "label10:field10", "label11:field11"));
}

// The reply with its values among its own members, and the campaign whose series are written by their own code.
TEST(DescriptionForms, RepliesAndCampaignsAreWrittenAndReadBackAsBefore)
{
    // The status is written first but read after "What". When it is missing, the reader goes on
    // with an empty string, which is no known status, so one missing member leads to two reports.
    // Absent return values are not reported. The values themselves mix a number, an array and a
    // nested object, and they have to keep their types.
    test::expectDescriptionForm<ReturnMessage>(
        R"({"Status":"Retry","What":"text1","ReturnValues":{"a":2,"b":["text3"],"c":{"d":true}}})",
        {"bv::json::getString: JSON object member \"What\" missing",
         "bv::json::getString: JSON object member \"Status\" missing",
         "bv::ReturnMessage::stringToStatus: Unknown Return Message Status \"\""});

    // The text read and the text written differ in three ways. The quantity comes in with its ids
    // and with the tuple before the dimensions, and goes out without ids and with the dimensions
    // first. Its label "text7" is also the label of the parameter in the same series, so it can be
    // found and written again. The second series has no metadata on input and gets an empty object
    // on output. In an empty campaign just the name and the list of series are reported.
    test::expectDescriptionForm<MetadataCampaign>(
        R"({"Name":"text1","series":[{"Label":"text2","Name":"text3","Metadata":{"Solver":"text4"},)"
        R"("quantities":[{"Label":"text5","Name":"text6","DependingParametersIDs":[],)"
        R"("DependingParametersLabels":["text7"],"TupleDescription":{"TupleTypeName":"text10",)"
        R"("TupleFormatName":"text11","TupleUnits":["text13"],"TupleElementDataTypes":["text16"]},)"
        R"("Dimensions":[119,120]}],"parameter":[{"Label":"text7","Name":"text8","Type":"text9",)"
        R"("Unit":"text10","Values":[1.5,7]}]},{"Label":"text20","Name":"text21","quantities":[],"parameter":[]}]})",
        R"({"Name":"text1","series":[{"Label":"text2","Name":"text3","Metadata":{"Solver":"text4"},)"
        R"("quantities":[{"Label":"text5","Name":"text6","Dimensions":[119,120],"TupleDescription":{)"
        R"("TupleTypeName":"text10","TupleFormatName":"text11","TupleUnits":["text13"],)"
        R"("TupleElementDataTypes":["text16"]},"DependingParametersLabels":["text7"]}],"parameter":[{)"
        R"("Label":"text7","Name":"text8","Type":"text9","Unit":"text10","Values":[1.5,7]}]},{"Label":"text20",)"
        R"("Name":"text21","Metadata":{},"quantities":[],"parameter":[]}]})",
        {"bv::json::getString: JSON object member \"Name\" missing",
         "bv::json::getObjectList: JSON object member \"series\" missing"});
}

// The data structures after the class name their factory reads, and named variables; a missing value is empty.
TEST(DescriptionForms, DataStructuresAndVariablesAreWrittenAndReadBackAsBefore)
{
    // One vector holds a fraction, a whole number, a string, a truth value and a number beyond 32
    // bits. Each must return in its own type: 7 may not become 7.0, nor true become 1.
    test::expectDescriptionForm<GenericDataStructVector>(
        R"({"values":[1.25,7,"text3",true,5000000005]})",
        R"({"ClassName":"GenericDataStructVector","values":[1.25,7,"text3",true,5000000005]})",
        {"bv::json::getArray: JSON object member \"values\" missing"});
    // The empty list of reports is an expectation as well: this structure accepts an object
    // without "Value" in silence, unlike the vector above, which reports its missing "values".
    test::expectDescriptionForm<GenericDataStructSingle>(
        R"({"Value":"text1"})", R"({"ClassName":"GenericDataStructSingle","Value":"text1"})", {});
    // The same member with a number instead of text; the type of the value comes from the JSON and
    // is not stored next to it.
    test::expectDescriptionForm<GenericDataStructSingle>(R"({"Value":-2.5})",
                                                         R"({"ClassName":"GenericDataStructSingle","Value":-2.5})", {});
    // The variables are an array of name and value rather than an object with the names as keys,
    // so their order is kept.
    test::expectDescriptionForm<VariableData>(
        R"({"Data":[{"Name":"text1","Value":1.25},{"Name":"text2","Value":"text3"},{"Name":"text4","Value":false}]})",
        {"bv::json::getObjectList: JSON object member \"Data\" missing"});
    // An entry without "Value" is accepted and written back with null, so the key is present after
    // one pass. The report listed here belongs to the empty object, as in the other calls, and not
    // to this text.
    test::expectDescriptionForm<VariableData>(R"({"Data":[{"Name":"text1"}]})",
                                              R"({"Data":[{"Name":"text1","Value":null}]})",
                                              {"bv::json::getObjectList: JSON object member \"Data\" missing"});
}

namespace {

/// What reading `text` into `record` reports, as "function: text", and last the form it then writes, or what it throws.
template <typename Record>
std::vector<std::string> readInto(Record& record, std::string_view text)
{
    // Stands before the parsing and the reading, so that the reports of both are caught.
    test::LogCapture log;
    JsonDocument document;
    // An expectation and not an assertion, because the ASSERT macros return without a value and
    // cannot be used in a function that returns a vector. A text that does not parse is counted as
    // a failure, and the read is still carried out.
    EXPECT_TRUE(document.fromJson(text)) << text;
    std::string outcome;
    // The record is written inside the try block as well, so an exception from either step ends up
    // as a "throws" outcome instead of ending the test.
    try {
        record.setFromJsonObject(document.getConstObject());
        outcome = "writes: " + record.toJson();
    } catch (const std::exception& exception) {
        // Adds the record's state after the exception. This is how a test can see whether a
        // refused read left the earlier values untouched.
        outcome = std::string("throws: ") + exception.what() + ", keeps: " + record.toJson();
    }
    // The reports are taken first and the outcome is appended, so the outcome is the last element
    // even when nothing was reported.
    std::vector<std::string> reports = test::takeReports(log);
    reports.push_back(outcome);
    return reports;
}

} // namespace

// The log record, whose version decides whether its times are read, and which refuses an unknown version unchanged.
TEST(DescriptionForms, LogRecordsAreWrittenAndReadByTheirVersionAsBefore)
{
    // Holds the nine flag names in the order in which the record writes them; the reader turns the
    // names back into flags, so a changed spelling would break logs that are already stored. The
    // two times differ by one to tell them apart.
    const std::string written = R"({"Log.Service":"text1","Log.Function":"text2","Log.Message":"text3",)"
                                R"("Log.Time.Local":1767052800001,"Log.Time.Global":1767052800002,)"
                                R"("Log.Data.Version":"1.1","Log.User":"text4","Log.Project":"text5",)"
                                R"("Log.Flags":["Information","Detailed","Warning","Error","InboundMessage",)"
                                R"("QueuedMessage","OneWayTLSMessage","OutgoingMessage","Test"]})";
    // Without a version there is just one report before the exception. The version is therefore
    // read ahead of the other members, which is what lets an unsuitable record be refused before
    // anything in it is changed.
    test::expectDescriptionForm<LogMessage>(
        written,
        {R"(bv::json::getString: JSON object member "Log.Data.Version" missing)", "throws: Invalid log version"});

    // Each case is a text and the list readInto must give for it. Version "1.0" is accepted, but
    // its times 1 and 2 are ignored and written as 0, without reports even when absent, and the
    // record goes out as "1.1". Version "2.0", or 1.1 given as a number, is refused. A wrong type
    // is reported and leaves an empty value. The flag 3 gives two reports, one for its type and
    // one for the empty name that results, and only "Error" remains. The largest unsigned time is
    // accepted and appears as -1.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {R"({"Log.Service":"s","Log.Function":"f","Log.Message":"m","Log.Time.Local":1,"Log.Time.Global":2,)"
         R"("Log.Data.Version":"1.0","Log.User":"u","Log.Project":"p","Log.Flags":["Error"]})",
         {R"(writes: {"Log.Service":"s","Log.Function":"f","Log.Message":"m","Log.Time.Local":0,"Log.Time.Global":0,)"
          R"("Log.Data.Version":"1.1","Log.User":"u","Log.Project":"p","Log.Flags":["Error"]})"}},
        {R"({"Log.Data.Version":"1.1"})",
         {R"(bv::json::getString: JSON object member "Log.Service" missing)",
          R"(bv::json::getString: JSON object member "Log.Function" missing)",
          R"(bv::json::getString: JSON object member "Log.Message" missing)",
          R"(bv::json::getString: JSON object member "Log.User" missing)",
          R"(bv::json::getString: JSON object member "Log.Project" missing)",
          R"(bv::json::getUInt64: JSON object member "Log.Time.Local" missing)",
          R"(bv::json::getUInt64: JSON object member "Log.Time.Global" missing)",
          R"(bv::json::getArray: JSON object member "Log.Flags" missing)",
          R"(writes: {"Log.Service":"","Log.Function":"","Log.Message":"","Log.Time.Local":0,"Log.Time.Global":0,)"
          R"("Log.Data.Version":"1.1","Log.User":"","Log.Project":"","Log.Flags":[]})"}},
        {R"({"Log.Data.Version":"1.0"})",
         {R"(bv::json::getString: JSON object member "Log.Service" missing)",
          R"(bv::json::getString: JSON object member "Log.Function" missing)",
          R"(bv::json::getString: JSON object member "Log.Message" missing)",
          R"(bv::json::getString: JSON object member "Log.User" missing)",
          R"(bv::json::getString: JSON object member "Log.Project" missing)",
          R"(bv::json::getArray: JSON object member "Log.Flags" missing)",
          R"(writes: {"Log.Service":"","Log.Function":"","Log.Message":"","Log.Time.Local":0,"Log.Time.Global":0,)"
          R"("Log.Data.Version":"1.1","Log.User":"","Log.Project":"","Log.Flags":[]})"}},
        {R"({"Log.Data.Version":"2.0","Log.Service":"s"})",
         {R"(throws: Invalid log version, keeps: {"Log.Service":"kept","Log.Function":"f","Log.Message":"m",)"
          R"("Log.Time.Local":5,"Log.Time.Global":0,"Log.Data.Version":"1.1","Log.User":"","Log.Project":"",)"
          R"("Log.Flags":["Warning"]})"}},
        {R"({"Log.Data.Version":1.1,"Log.Service":"s"})",
         {R"(bv::json::getString: JSON object member "Log.Data.Version" is not a String)",
          R"(throws: Invalid log version, keeps: {"Log.Service":"kept","Log.Function":"f","Log.Message":"m",)"
          R"("Log.Time.Local":5,"Log.Time.Global":0,"Log.Data.Version":"1.1","Log.User":"","Log.Project":"",)"
          R"("Log.Flags":["Warning"]})"}},
        {R"({"Log.Data.Version":"1.1","Log.Service":7,"Log.Function":null,"Log.Message":["m"],"Log.User":"u",)"
         R"("Log.Project":"p","Log.Time.Local":"1","Log.Time.Global":-2,"Log.Flags":["Error",3,"error"]})",
         {R"(bv::json::getString: JSON object member "Log.Service" is not a String)",
          R"(bv::json::getString: JSON object member "Log.Function" is not a String)",
          R"(bv::json::getString: JSON object member "Log.Message" is not a String)",
          R"(bv::json::getUInt64: JSON object member "Log.Time.Local" is not a Uint64)",
          R"(bv::json::getUInt64: JSON object member "Log.Time.Global" is not a Uint64)",
          R"(bv::json::getString: Array entry "1" is not a String)",
          R"(bv::logFlagsFromJsonArray: Unknown log flag "")", R"(bv::logFlagsFromJsonArray: Unknown log flag "error")",
          R"(writes: {"Log.Service":"","Log.Function":"","Log.Message":"","Log.Time.Local":0,"Log.Time.Global":0,)"
          R"("Log.Data.Version":"1.1","Log.User":"u","Log.Project":"p","Log.Flags":["Error"]})"}},
        {R"({"Log.Data.Version":"1.1","Log.Service":"s","Log.Function":"f","Log.Message":"m","Log.User":"u",)"
         R"("Log.Project":"p","Log.Time.Local":1.5,"Log.Time.Global":18446744073709551615,)"
         R"("Log.Flags":{"Error":true}})",
         {R"(bv::json::getUInt64: JSON object member "Log.Time.Local" is not a Uint64)",
          R"(bv::json::getArray: JSON object member "Log.Flags" is not a Array)",
          R"(writes: {"Log.Service":"s","Log.Function":"f","Log.Message":"m","Log.Time.Local":0,"Log.Time.Global":-1,)"
          R"("Log.Data.Version":"1.1","Log.User":"u","Log.Project":"p","Log.Flags":[]})"}},
    };
    // The reports for the times come after the one for "Log.Project", although the times are
    // written before it, because the times are read in a step of their own that depends on the
    // version.
    for (const auto& [text, reports] : cases) {
        // Starts with recognisable values, a new record for each case. A refused read must show
        // "kept" and the warning flag again, while an accepted one must show none of them, which
        // proves that missing members are reset and not left as they were.
        LogMessage record("kept", "f", "m", WARNING_LOG);
        // The time 5 serves the same purpose: it survives a refusal and turns into 0 when an
        // accepted text has no usable local time.
        record.setLocalSystemTime(5);
        EXPECT_THAT(readInto(record, text), testing::ElementsAreArray(reports)) << text;
    }
}

// The series, whose quantities name their parameters by the labels that the series gives them, and which appends what
// it reads to what it has.
TEST(DescriptionForms, SeriesAreWrittenWithTheirParametersLabelsAndReadBackAsBefore)
{
    // Parameters are written after the quantities but read before them, as the order of the
    // reports shows, so the labels in a quantity can be matched with parameters that are already
    // there. The labels "text12" and "text13" are those of the two parameters below; metadata may
    // be absent without a report.
    test::expectDescriptionForm<MetadataSeries>(
        R"({"Label":"text1","Name":"text2","Metadata":{"Solver":"text3"},"quantities":[{"Label":"text4",)"
        R"("Name":"text5","Dimensions":[106,107],"TupleDescription":{"TupleTypeName":"text8",)"
        R"("TupleFormatName":"text9","TupleUnits":["text10"],"TupleElementDataTypes":["text11"]},)"
        R"("DependingParametersLabels":["text12","text13"]}],"parameter":[{"Label":"text12","Name":"text14",)"
        R"("Type":"text15","Unit":"text16","Values":[1.5,7]},{"Label":"text13","Name":"text17","Type":"text18",)"
        R"("Unit":"text19","Values":["text20"]}]})",
        {R"(bv::json::getString: JSON object member "Label" missing)",
         R"(bv::json::getString: JSON object member "Name" missing)",
         R"(bv::json::getObjectList: JSON object member "parameter" missing)",
         R"(bv::json::getObjectList: JSON object member "quantities" missing)"});

    // The constructor argument ends up as the name; the label is set separately and differs from
    // it, so the two cannot be confused in the output.
    MetadataSeries series("Sweep");
    series.setLabel("sweep 1");
    // "C" gets the UID 7 and "L" the UID 8. The quantity below refers to these numbers, and the
    // JSON shows only the labels behind them.
    for (const auto& [label, uid] : {std::pair{"C", 7}, std::pair{"L", 8}}) {
        MetadataParameter parameter;
        parameter.parameterName = parameter.parameterLabel = label;
        parameter.parameterUID = uid;
        parameter.unit = "F";
        parameter.typeName = "double";
        // A double with a whole value: it has to be written as 1.0, since a plain 1 would be read
        // back as an integer.
        parameter.values = {Variable(1.0)};
        series.addParameter(parameter);
    }
    MetadataQuantity quantity;
    quantity.quantityName = quantity.quantityLabel = "S11";
    // Traced by UID: 8 gives "L", 99 matches no parameter, and 7 gives "C". The order is the
    // reverse of that in which the parameters were added, so the expected "L", "C" can only come
    // from the ids.
    quantity.dependingParameterIds = {8, 99, 7};
    // Must not appear in the output. When the series writes a quantity, it derives the labels from
    // the ids and does not use the ones stored here.
    quantity.dependingParameterLabels = {"stale"};
    quantity.dataDimensions = {2, 2};
    series.addQuantity(quantity);
    // The labels of the parameters that the quantity names, in its order; a UID that names none is left out.
    const std::string quantityWritten =
        R"({"Label":"S11","Name":"S11","Dimensions":[2,2],"TupleDescription":{"TupleTypeName":"",)"
        R"("TupleFormatName":"","TupleUnits":[],"TupleElementDataTypes":[]},"DependingParametersLabels":["L","C"]})";
    // In the order of adding, "C" before "L", independent of the order in which the quantity names
    // them. This text and the one for the quantity are used again below, as the part that a read
    // must leave in place.
    const std::string parametersWritten =
        R"({"Label":"C","Name":"C","Type":"double","Unit":"F","Values":[1.0]},{"Label":"L","Name":"L","Type":"double",)"
        R"("Unit":"F","Values":[1.0]})";
    // Empty metadata is written as an empty object, not left out, and the quantities stand before
    // the parameters.
    EXPECT_EQ(series.toJson(), R"({"Label":"sweep 1","Name":"Sweep","Metadata":{},"quantities":[)" + quantityWritten +
                                   R"(],"parameter":[)" + parametersWritten + "]}");

    // In the first case the quantity "Z" stands before its parameter "R" in the text, and "R" is
    // still resolved. Label, name and metadata are replaced, while the lists grow behind the
    // existing entries. In the second case the label 3 is reported and becomes empty, the entry 1
    // in "parameter" is reported and skipped, and "quantities" as an object adds nothing. The
    // metadata "x" is accepted although it is a string. The existing quantity and parameters
    // survive both cases.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {R"({"Label":"more","Name":"More","quantities":[{"Label":"Z","Name":"Z","Dimensions":[1],)"
         R"("DependingParametersLabels":["R"]}],"parameter":[{"Label":"R","Name":"R","Type":"t","Unit":"Ohm",)"
         R"("Values":[]}],"Metadata":{"Run":2}})",
         {R"(writes: {"Label":"more","Name":"More","Metadata":{"Run":2},"quantities":[)" + quantityWritten +
          R"(,{"Label":"Z","Name":"Z","Dimensions":[1],"TupleDescription":{"TupleTypeName":"","TupleFormatName":"",)"
          R"("TupleUnits":[],"TupleElementDataTypes":[]},"DependingParametersLabels":["R"]}],"parameter":[)" +
          parametersWritten + R"(,{"Label":"R","Name":"R","Type":"t","Unit":"Ohm","Values":[]}]})"}},
        {R"({"Label":3,"Name":"n","quantities":{},"parameter":[1],"Metadata":"x"})",
         {R"(bv::json::getString: JSON object member "Label" is not a String)",
          R"(bv::json::getObjectList: Array entry at index "0" is not a Object)",
          R"(bv::json::getObjectList: JSON object member "quantities" is not a Array)",
          R"(writes: {"Label":"","Name":"n","Metadata":"x","quantities":[)" + quantityWritten + R"(],"parameter":[)" +
              parametersWritten + "]}"}},
    };
    for (const auto& [text, reports] : cases) {
        // Each case works on a fresh copy, because reading appends: otherwise "Z" and "R" from the
        // first case would show up in the second. The copy must also keep the ids and UIDs, or "L"
        // and "C" could no longer be resolved when it is written.
        MetadataSeries read = series;
        // The input text is added to the message, since a failure inside the loop would otherwise
        // not tell which case it belongs to.
        EXPECT_THAT(readInto(read, text), testing::ElementsAreArray(reports)) << text;
    }
}
