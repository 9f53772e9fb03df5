/*
 * Gives the running test a folder of its own below the current one, and reads and writes whole
 * files as bytes. A rerun finds the folder emptied.
 */
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

std::string MakeScratchDir()
{
    // This is null outside a running test, so the call belongs in a test body or its fixture.
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    // Parameterized tests carry slashes in their names, which would nest folders:
    // Sizes/Grid.Builds/0 becomes Sizes_Grid.Builds_0.
    for (char& c : name)
        if (c == '/' || c == '\\') c = '_';
    const std::filesystem::path dir = std::filesystem::current_path() / "scratch" / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

std::string EnterScratchDir()
{
    const std::string dir = MakeScratchDir();
    std::filesystem::current_path(dir);
    return dir;
}

std::string ScratchPath(const std::string& dir, const std::string& name)
{
    return (std::filesystem::path(dir) / name).string();
}

std::vector<std::string> FolderNames(const std::string& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    // A directory iterator promises no order, so sorting makes comparisons repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadBytes(const std::string& path)
{
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
