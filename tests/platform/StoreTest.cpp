#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include <unistd.h>

#include "platform/KeyValueStore.h"
#include "platform/SqliteStore.h"

namespace fw {
namespace {

namespace fs = std::filesystem;

// A folder of its own per process: ctest runs every case in a process of its own, in parallel.
struct TempDir {
    TempDir() : path(fs::temp_directory_path() / ("fellwood-store-" + std::to_string(getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
    fs::path path;
};

// Both stores keep the same promises.
template <class Store>
std::unique_ptr<KeyValueStore> Make(const fs::path& file);
template <>
std::unique_ptr<KeyValueStore> Make<MemoryStore>(const fs::path&) {
    return std::make_unique<MemoryStore>();
}
template <>
std::unique_ptr<KeyValueStore> Make<SqliteStore>(const fs::path& file) {
    return std::make_unique<SqliteStore>(file);
}

template <class Store>
struct StoreContract : ::testing::Test {
    TempDir dir;
    std::unique_ptr<KeyValueStore> store = Make<Store>(dir.path / "save.db");
};
using Stores = ::testing::Types<MemoryStore, SqliteStore>;
TYPED_TEST_SUITE(StoreContract, Stores);

TYPED_TEST(StoreContract, AbsentKeysReadZeroAndValuesKeepTheirFullRange) {
    auto& s = *this->store;
    EXPECT_EQ(s.GetInt("Level"), 0);
    EXPECT_FALSE(s.HasKey("Level"));
    s.SetInt("Level", INT32_MIN);
    s.SetInt("Wood", INT32_MAX);
    EXPECT_EQ(s.GetInt("Level"), INT32_MIN);
    EXPECT_EQ(s.GetInt("Wood"), INT32_MAX);
    s.SetInt("Wood", 7);
    EXPECT_EQ(s.GetInt("Wood"), 7);
    EXPECT_TRUE(s.HasKey("Level"));
}

TYPED_TEST(StoreContract, ATransactionThatFailsMidwayLeavesEveryPreviousValue) {
    auto& s = *this->store;
    s.SetInt("a", 1);
    s.SetInt("b", 2);
    EXPECT_THROW(s.Transaction([&] {
        s.SetInt("a", 10);
        s.SetInt("c", 30);
        throw std::runtime_error("disk gone");
    }),
                 std::runtime_error);
    EXPECT_EQ(s.GetInt("a"), 1);
    EXPECT_EQ(s.GetInt("b"), 2);
    EXPECT_FALSE(s.HasKey("c"));
    s.Transaction([&] { s.SetInt("a", 11); });
    EXPECT_EQ(s.GetInt("a"), 11);
}

TEST(SqliteStore, ValuesSurviveClosingAndReopening) {
    TempDir dir;
    auto file = dir.path / "save.db";
    {
        SqliteStore s(file);
        s.Transaction([&] {
            s.SetInt("Level", 12);
            s.SetInt("Exp", 345);
        });
    }
    SqliteStore again(file);
    EXPECT_EQ(again.GetInt("Level"), 12);
    EXPECT_EQ(again.GetInt("Exp"), 345);
}

TEST(SqliteStore, AFileThatIsNotADatabaseIsRefusedAndLeftUntouched) {
    TempDir dir;
    auto file = dir.path / "notes.txt";
    const std::string content(4096, 'x');
    std::ofstream(file, std::ios::binary) << content;
    try {
        SqliteStore s(file);
        FAIL() << "opened a text file as a save";
    } catch (const StoreError& e) {
        EXPECT_NE(std::string(e.what()).find("notes.txt"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("not a saved game"), std::string::npos) << e.what();
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream after;
    after << in.rdbuf();
    EXPECT_EQ(after.str(), content);
    EXPECT_FALSE(fs::exists(dir.path / "notes.txt-wal"));
}

}  // namespace
}  // namespace fw
