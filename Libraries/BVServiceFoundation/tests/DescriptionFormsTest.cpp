#include "Support/Logging/DescriptionForms.h"
#include "BVServiceFoundation/Transactions/TransactionEntry.h"

using namespace bv;

// Each description with every member set, as it is written today, and the reports of reading an empty object.
TEST(DescriptionForms, TransactionsAreWrittenAndReadBackAsBefore)
{
    // The identifiers are stored signed; a type is stored counting from 1, and an unknown one as none.
    constexpr const char* transaction = R"({"userName":"text1","transactionType":5,"transactionSettings":"text3",)"
                                        R"("from":[[5000000004,5],[-1,6]],"to":[[7,-8]]})";
    const std::vector<std::string> missing{"bv::json::getString: JSON object member \"userName\" missing",
                                           "bv::json::getInt: JSON object member \"transactionType\" missing",
                                           "bv::json::getString: JSON object member \"transactionSettings\" missing",
                                           "bv::json::getArrayList: JSON object member \"from\" missing",
                                           "bv::json::getArrayList: JSON object member \"to\" missing"};
    test::expectDescriptionForm<TransactionEntry>(transaction, missing);
    test::expectDescriptionForm<TransactionEntry>(
        R"({"userName":"text1","transactionType":9,"transactionSettings":"text3","from":[],"to":[]})",
        R"({"userName":"text1","transactionType":0,"transactionSettings":"text3","from":[],"to":[]})", missing);
}
