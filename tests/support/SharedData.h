// Reference data beside the project (real Paradox tables, recorded profile-function cases).
// Tests that use it skip with a message when the folder is absent, so the project stays
// self-contained.
#pragma once

#include <filesystem>
#include <gtest/gtest.h>

namespace riveruz::test {

inline std::filesystem::path sharedDir()
{
    return std::filesystem::path(RIVERUZ_SHARED_DIR);
}

inline std::filesystem::path testDataDir()
{
    return std::filesystem::path(RIVERUZ_TEST_DATA);
}

} // namespace riveruz::test

// Skips the current test when a folder of the shared reference data is missing.
#define RIVERUZ_REQUIRE_SHARED(sub)                                                                \
    do {                                                                                           \
        if (!std::filesystem::exists(::riveruz::test::sharedDir() / (sub)))                        \
            GTEST_SKIP() << "reference data " << (::riveruz::test::sharedDir() / (sub))            \
                         << " is absent; skipping";                                                \
    } while (false)
