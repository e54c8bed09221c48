// Helpers of the save tests: a fresh data folder per test and whole-file read/write.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace SaveTests {

inline std::filesystem::path FreshFolder(const std::string& name) {
    // Every folder made here goes when the test program ends (a forked child leaves with _exit
    // and so leaves them to its parent).
    struct Cleanup {
        std::vector<std::filesystem::path> folders;
        ~Cleanup() {
            for (const auto& folder : folders) {
                std::error_code ec;
                std::filesystem::remove_all(folder, ec);
            }
        }
    };
    static Cleanup cleanup;
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const auto folder =
        std::filesystem::temp_directory_path() /
        ("hatchling_" + name + "_" + std::string(test->name()) + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    cleanup.folders.push_back(folder);
    return folder;
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace SaveTests
