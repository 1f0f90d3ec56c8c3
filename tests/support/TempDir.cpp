/*
 * Gives a test a fresh empty folder under the system temporary directory, made when the object is
 * built and removed with everything in it when it is destroyed; if no folder can be made, the
 * constructor throws std::runtime_error.
 */
#include "support/TempDir.h"

#include <cstdlib>
#include <random>
#include <stdexcept>
#include <string>

namespace riveruz::test {

TempDir::TempDir()
{
#ifdef _WIN32
    // No mkdtemp: a random name, taken only when create_directory made it (not found it).
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path candidate =
            std::filesystem::temp_directory_path() / ("riveruz-test-" + std::to_string(random()));
        if (std::filesystem::create_directory(candidate)) {
            m_path = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
#else
    std::string templ = (std::filesystem::temp_directory_path() / "riveruz-test-XXXXXX").string();
    if (!mkdtemp(templ.data()))
        throw std::runtime_error("cannot create a temporary folder");
    m_path = templ;
#endif
}

TempDir::~TempDir()
{
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(m_path, ec);
}

} // namespace riveruz::test
