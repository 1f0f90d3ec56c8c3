#include "support/TempDir.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace riveruz::test {

TempDir::TempDir()
{
    std::string templ = (std::filesystem::temp_directory_path() / "riveruz-test-XXXXXX").string();
    if (!mkdtemp(templ.data()))
        throw std::runtime_error("cannot create a temporary folder");
    m_path = templ;
}

TempDir::~TempDir()
{
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

} // namespace riveruz::test
