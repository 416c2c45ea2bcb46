/*
 * Tests the file store against a real folder and the openssl program, and the process-wide holder
 * on top of it. The cases cover permissions, duplicate and empty IDs, removal, a creation that
 * runs out of room, and leftovers of an incomplete pair. The fixture gives each test its own
 * scratch folder, but the file mode mask, the file size limit and the held store belong to the
 * process, so the tests put those back themselves.
 */
#include "BVCrypto/Stores/CryptoKeyStoreFileSystem.h"
#include "BVCrypto/Stores/GlobalCryptoKeyStore.h"
#include "BVSystem/Exceptions/Exception.h"
#include "BVSystem/Files/FileSystem.h"
#include "BVSystem/Files/ScratchFolder.h"
#include "BVSystem/Processes/ChildProcess.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

namespace bv {
namespace {

namespace fs = std::filesystem;

class CryptoKeyStoreTest : public testing::Test {
protected:
    // The members build on each other in this order: the store needs root, and root needs the
    // scratch folder.
    const ScratchFolder scratch{"keys"};
    const fs::path root = scratch.getPath() / "data/store";
    // The bytes of "abc" in hexadecimal.
    const fs::path folder = root / "616263";
    const CryptoBytes data{'d', 'a', 't', 'a'};
    CryptoKeyStoreFileSystem store{root, true};
};

TEST_F(CryptoKeyStoreTest, KeysArePrivateAndServeAnotherProgram)
{
    // With an empty mask the system strips no permission bits, so the modes checked below must
    // come from the store itself.
    const mode_t usualMask = umask(0);
    EXPECT_EQ(store.createKey("abc"), "abc");
    umask(usualMask);
    EXPECT_EQ(fs::status(folder).permissions(), fs::perms(0700));
    EXPECT_EQ(fs::status(folder / "private.key").permissions(), fs::perms(0600));
    EXPECT_EQ(store.getPublicKey("abc").size(), 44U);

    FileSystem::replaceFile(folder / "data", "data");
    const auto [exitCode, output] = ChildProcess::run(
        {.program = "openssl",
         .arguments = {"pkeyutl", "-sign", "-rawin", "-in", "data", "-keyform", "DER", "-inkey", "private.key"},
         .workingFolder = folder});
    ASSERT_EQ(exitCode, 0) << output;
    const CryptoBytes signature(output.begin(), output.end());
    // Ed25519 signatures are deterministic, so both programs must give the same bytes for the same
    // key and data.
    EXPECT_EQ(CryptoKeyStoreFileSystem(root, false).sign("abc", data), signature);
    EXPECT_TRUE(store.verify("abc", data, signature));

    // IDs that differ only in case must get separate keys: "ABC" is kept under "414243".
    store.createKey("ABC");
    EXPECT_FALSE(store.verify("ABC", data, signature));
}

TEST_F(CryptoKeyStoreTest, AKeyStaysUntilItIsRemoved)
{
    store.createKey("abc");
    const CryptoBytes publicKey = store.getPublicKey("abc");
    EXPECT_THROW(store.createKey("abc"), ObjectAlreadyExistsException);
    // The empty ID leads to the root, which holds the folder of "abc". Replacing it would wipe the
    // store.
    EXPECT_THROW(store.createKey(""), ObjectAlreadyExistsException);
    EXPECT_EQ(store.getPublicKey("abc"), publicKey);

    EXPECT_TRUE(store.removeKey("abc"));
    EXPECT_FALSE(store.removeKey("abc"));
    EXPECT_TRUE(fs::is_empty(root));
    EXPECT_THROW(store.sign("abc", data), FileOpenException);
    EXPECT_THROW(CryptoKeyStoreFileSystem(root / "missing", false), DirectoryNotFoundException);
}

TEST_F(CryptoKeyStoreTest, AFailedCreationDoesNotSpoilItsID)
{
    // Room for the public key's 44 bytes, but not for the private key's 48.
    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    const rlimit full{46, usual.rlim_max};
    // By default this signal ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error that the store can report.
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &full);
    EXPECT_THROW(store.createKey("abc"), FileOpenException);
    // The hard limit was left as it was, so the soft one may be raised again. The writes below
    // need that.
    setrlimit(RLIMIT_FSIZE, &usual);
    EXPECT_TRUE(fs::is_empty(root));

    fs::create_directory(folder);
    // One file alone is no pair, so createKey must replace the folder. The verification below
    // would fail if this text were still the public key.
    FileSystem::replaceFile(folder / "public.key", "left over");
    EXPECT_FALSE(store.hasKey("abc"));
    store.createKey("abc");
    EXPECT_TRUE(store.verify("abc", data, store.sign("abc", data)));
}

TEST_F(CryptoKeyStoreTest, TheProcessHoldsOneStoreAtATime)
{
    EXPECT_THROW(GlobalCryptoKeyStore::hasKey("abc"), NotInitializedException);
    // The copy has the same root, so store can check what is signed through the global functions.
    GlobalCryptoKeyStore::setKeyStore(std::make_unique<CryptoKeyStoreFileSystem>(store));
    EXPECT_THROW(GlobalCryptoKeyStore::setKeyStore(std::make_unique<CryptoKeyStoreFileSystem>(store)),
                 ObjectAlreadyExistsException);

    GlobalCryptoKeyStore::createKey("abc");
    EXPECT_TRUE(store.verify("abc", data, GlobalCryptoKeyStore::sign("abc", data)));
    // Also empties the holder for whatever runs later in this process.
    EXPECT_TRUE(GlobalCryptoKeyStore::takeKeyStore());
    EXPECT_FALSE(GlobalCryptoKeyStore::takeKeyStore());
}

} // namespace
} // namespace bv
