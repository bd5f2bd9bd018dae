// The module's file name and the version block compiled into the program.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/resource_tables.h"
#include "platform/windows_api.h"

namespace {

const VersionStringResource kStrings[] = {
    {"CompanyName", "Quarvelin Works"},
    {"FileDescription", "A world of cubes"},
    {"ProductVersion", "0.1.0"},
    {"LegalTrademarks", ""},
    {"LegalCopyright", "\xC2\xA9 the Quarvelin authors"},
};
const VersionStringTableResource kTables[] = {{"040904E4", kStrings}};

class VersionInfoTest : public testing::Test {
  protected:
    void SetUp() override {
        ModuleResources resources;
        resources.versionStrings = kTables;
        RegisterModuleResources(GetModuleHandleA(nullptr), resources);
        char name[256];
        ASSERT_GT(GetModuleFileNameA(nullptr, name, sizeof name), 0u);
        ownPath_ = name;
    }
    void TearDown() override { RegisterModuleResources(GetModuleHandleA(nullptr), {}); }

    std::string ownPath_;
};

TEST_F(VersionInfoTest, TheModuleFileNameIsTheRunningProgram) {
    EXPECT_EQ(ownPath_, std::filesystem::read_symlink("/proc/self/exe").string());
    char shortBuffer[5];
    EXPECT_EQ(GetModuleFileNameA(nullptr, shortBuffer, sizeof shortBuffer), 4u);
    EXPECT_EQ(std::string(shortBuffer), ownPath_.substr(0, 4));
}

TEST_F(VersionInfoTest, StringsAreFoundByTheirPath) {
    DWORD handle = 99;
    const DWORD size = GetFileVersionInfoSizeA(ownPath_.c_str(), &handle);
    ASSERT_GT(size, 0u);
    EXPECT_EQ(handle, 0u);
    // Exactly the size asked for, so that any read beyond it shows under the sanitizer.
    const auto block = std::make_unique<uint8_t[]>(size);
    ASSERT_TRUE(GetFileVersionInfoA(ownPath_.c_str(), handle, size, block.get()));

    struct Case {
        const char* path;
        bool found;
        const char* value;
        UINT length;
    };
    const Case cases[] = {
        {"\\StringFileInfo\\040904E4\\CompanyName", true, "Quarvelin Works", 16},
        {"\\StringFileInfo\\040904E4\\LegalCopyright", true, "\xC2\xA9 the Quarvelin authors", 25},
        {"\\stringfileinfo\\040904e4\\companyname", true, "Quarvelin Works", 16},
        {"\\StringFileInfo\\040904E4\\LegalTrademarks", true, "", 0}, // present but empty
        {"\\StringFileInfo\\040904E4\\Comments", false, nullptr, 0},
        {"\\StringFileInfo\\040904E4\\Company", false, nullptr, 0},
        {"\\StringFileInfo\\04070000\\CompanyName", false, nullptr, 0},
        {"", false, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        void* value = nullptr;
        UINT length = 77;
        EXPECT_EQ(VerQueryValueA(block.get(), c.path, &value, &length), c.found ? TRUE : FALSE);
        EXPECT_EQ(length, c.length);
        if (c.found) {
            ASSERT_NE(value, nullptr);
            EXPECT_STREQ(static_cast<const char*>(value), c.value);
        }
    }
}

TEST_F(VersionInfoTest, ACopyCutShortIsSearchedOnlyAsFarAsItGoes) {
    const DWORD size = GetFileVersionInfoSizeA(ownPath_.c_str(), nullptr);
    const DWORD shortSize = size - 8; // loses the last entry
    const auto block = std::make_unique<uint8_t[]>(shortSize);
    ASSERT_TRUE(GetFileVersionInfoA(ownPath_.c_str(), 0, shortSize, block.get()));
    void* value = nullptr;
    UINT length = 0;
    EXPECT_TRUE(
        VerQueryValueA(block.get(), "\\StringFileInfo\\040904E4\\CompanyName", &value, &length));
    EXPECT_FALSE(
        VerQueryValueA(block.get(), "\\StringFileInfo\\040904E4\\LegalCopyright", &value, &length));
    uint8_t tiny[4];
    EXPECT_FALSE(GetFileVersionInfoA(ownPath_.c_str(), 0, sizeof tiny, tiny));
}

TEST_F(VersionInfoTest, OnlyTheProgramItselfCarriesVersionInformation) {
    uint8_t buffer[64];
    for (const char* other : {"/bin/sh", "/no/such/file", ""}) {
        SCOPED_TRACE(other);
        DWORD handle = 5;
        EXPECT_EQ(GetFileVersionInfoSizeA(other, &handle), 0u);
        EXPECT_EQ(handle, 0u);
        EXPECT_FALSE(GetFileVersionInfoA(other, 0, sizeof buffer, buffer));
    }
}

TEST_F(VersionInfoTest, WithoutVersionStringsThereIsNoBlock) {
    RegisterModuleResources(GetModuleHandleA(nullptr), {});
    EXPECT_EQ(GetFileVersionInfoSizeA(ownPath_.c_str(), nullptr), 0u);
    uint8_t buffer[64];
    EXPECT_FALSE(GetFileVersionInfoA(ownPath_.c_str(), 0, sizeof buffer, buffer));
}

} // namespace
