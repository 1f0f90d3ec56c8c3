// A rewrite of a profile reads back as the same values, whatever the file held.
#include "core/settings/ProfileDocument.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace riveruz {
namespace {

struct RewriteCase
{
    const char* name;
    std::string bytes;
    const char* section;
    const char* key;
    std::optional<std::string> value; // before and after the rewrite
};

TEST(ProfileRewrite, ValuesReadBackAfterAnyWrite)
{
    const RewriteCase cases[] = {
        // Lines under a "[]" header must not join the section before them.
        {"empty header", "[a]\r\nx=1\r\n[]\r\ny=2\r\n", "a", "y", std::nullopt},
        // ... nor the leading lines, which a section name of "" finds first.
        {"empty header first", "[]\r\ny=2\r\n[a]\r\n", "", "y", std::nullopt},
    };
    for (const RewriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        ProfileDocument doc = ProfileDocument::fromBytes(c.bytes);
        ASSERT_EQ(doc.find(c.section, c.key), c.value);
        const auto sections = doc.sectionNames();
        ASSERT_TRUE(doc.set("other", "k", "v"));
        const ProfileDocument again = ProfileDocument::fromBytes(doc.toBytes());
        EXPECT_EQ(again.find(c.section, c.key), c.value);
        EXPECT_EQ(again.sectionNames().size(), sections.size() + 1);
        EXPECT_EQ(again.toBytes(), doc.toBytes());
    }
}

} // namespace
} // namespace riveruz
