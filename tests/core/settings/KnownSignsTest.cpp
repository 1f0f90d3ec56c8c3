/*
 * Tests reading the [signs] section of a profile document into signs plus problems, the
 * single-address check, and writing a sign list back through Settings. Reads take in-memory
 * documents built by doc(); writes go to a file in a temporary directory and are checked by
 * loading that file again. An invalid entry on reading is left out, with a problem that names the
 * sign's number and name. A write containing an invalid sign is refused and leaves the file's
 * bytes as they were.
 */
#include "core/settings/KnownSigns.h"

#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>

namespace riveruz {
namespace {

namespace fs = std::filesystem;

// Builds a document from raw bytes, with no file involved.
ProfileDocument doc(std::string_view text)
{
    return ProfileDocument::fromBytes(text);
}

TEST(KnownSigns, NoSectionMeansNoSigns)
{
    const KnownSignsRead read = readKnownSigns(doc("[system]\r\ncommport=1\r\n"));
    EXPECT_TRUE(read.signs.empty());
    EXPECT_TRUE(read.problems.empty());
}

TEST(KnownSigns, ReadsValidSignsAndNamesTheOnesLeftOut)
{
    // Sign 2 has a five-character address and sign 4 has height flag 2, so only signs 1 and 3
    // survive, in their order.
    const KnownSignsRead read =
        readKnownSigns(doc("[system]\r\nheight=16\r\n"
                           "[signs]\r\ncount=4\r\n"
                           "address1=SIGN000001\r\nheight1=1\r\nname1=Hall\r\n"
                           "address2=SHORT\r\nname2=Gate\r\n"
                           "address3=SIGN000003\r\n"
                           "address4=SIGN000004\r\nheight4=2\r\n"));
    ASSERT_EQ(read.signs.size(), 2u);
    EXPECT_EQ(read.signs[0].address, "SIGN000001");
    EXPECT_EQ(read.signs[0].heightFlag, 1);
    EXPECT_EQ(read.signs[0].name, "Hall");
    EXPECT_EQ(read.signs[1].address, "SIGN000003");
    EXPECT_EQ(read.signs[1].heightFlag, 0) << "a missing flag follows the 16-dot model";
    ASSERT_EQ(read.problems.size(), 2u);
    // Problems name the sign's number and its name, then the reason.
    EXPECT_EQ(read.problems[0], "Sign 2 (\"Gate\") is left out. The sign address \"SHORT\" has 5 "
                                "characters; a sign address has exactly 10.");
    EXPECT_NE(read.problems[1].find("height flag is 2"), std::string::npos);
}

TEST(KnownSigns, AddressMustBeTenPrintableCharacters)
{
    EXPECT_FALSE(signAddressProblem("0123456789"));
    // Spaces and punctuation pass; only the length and printable ASCII are checked.
    EXPECT_FALSE(signAddressProblem("A B-C_D.E "));
    EXPECT_TRUE(signAddressProblem(""));
    EXPECT_TRUE(signAddressProblem("01234567890"));
    // This is 11 bytes but 10 characters, so it fails on the non-ASCII character, not on length.
    EXPECT_TRUE(signAddressProblem("Arriv\xC3\xA9"
                                   "e123")); // 10 characters, one not ASCII
    // A tab is not printable.
    EXPECT_TRUE(signAddressProblem(std::string("01234\t6789")));
}

TEST(KnownSigns, WriteReplacesTheSectionAndReadsBackExactly)
{
    test::TempDir dir;
    // The log callback discards messages.
    const Settings settings(dir / "ziviroda.ini", std::make_shared<DiskFileStore>(),
                            [](std::string_view) {});
    TargetList signs = {
        {"SIGN000001", 1, "Hall"}, {" PADDED   ", 0, "'quoted'"}, {"SIGN000003", 0, ""}};
    ASSERT_TRUE(writeKnownSigns(settings, signs).ok);
    KnownSignsRead read = readKnownSigns(settings.load());
    ASSERT_EQ(read.signs.size(), 3u);
    for (std::size_t i = 0; i < signs.size(); ++i) {
        EXPECT_EQ(read.signs[i].address, signs[i].address);
        EXPECT_EQ(read.signs[i].heightFlag, signs[i].heightFlag);
        EXPECT_EQ(read.signs[i].name, signs[i].name);
    }

    // Fewer signs: the entries of the removed ones go as well.
    ASSERT_TRUE(writeKnownSigns(settings, {signs[0]}).ok);
    const std::string text = settings.load().toBytes();
    EXPECT_EQ(text.find("address3"), std::string::npos);
    EXPECT_EQ(readKnownSigns(settings.load()).signs.size(), 1u);

    // A refused sign writes nothing.
    const KnownSignsWrite refused =
        writeKnownSigns(settings, {{"SIGN000009", 0, "ok"}, {"BAD", 0, "Yard"}});
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.problem,
              "Sign 2 (\"Yard\"): The sign address \"BAD\" has 3 characters; a sign address has "
              "exactly 10.");
    // The refused write leaves the bytes exactly as the one-sign write left them.
    EXPECT_EQ(settings.load().toBytes(), text);
    // One sign more than kMaxTargets is refused on the count alone, since every entry is the same
    // valid sign.
    EXPECT_FALSE(writeKnownSigns(settings, TargetList(kMaxTargets + 1, signs[0])).ok);
}

TEST(KnownSigns, EachSignMayNameItsOwnPort)
{
    test::TempDir dir;
    const Settings settings(dir / "ziviroda.ini", std::make_shared<DiskFileStore>(),
                            [](std::string_view) {});
    const TargetList signs = {{"SIGN000001", 0, "Hall", "rfc2217://[::1]:4001"},
                              {"SIGN000002", 0, "Gate", ""},
                              {"SIGN000003", 0, "Yard", "/dev/ttyUSB3"}};
    ASSERT_TRUE(writeKnownSigns(settings, signs).ok);
    const std::string text = settings.load().toBytes();
    EXPECT_EQ(text.find("port2"), std::string::npos) << "an empty port is not written";
    const KnownSignsRead read = readKnownSigns(settings.load());
    ASSERT_EQ(read.signs.size(), 3u);
    for (std::size_t i = 0; i < signs.size(); ++i)
        EXPECT_EQ(read.signs[i].port, signs[i].port);

    // Fewer signs take their ports along; a malformed port refuses the write.
    ASSERT_TRUE(writeKnownSigns(settings, {signs[1]}).ok);
    EXPECT_EQ(settings.load().toBytes().find("port1"), std::string::npos);
    const KnownSignsWrite refused =
        writeKnownSigns(settings, {{"SIGN000009", 0, "Dock", "tcp://dock"}});
    EXPECT_FALSE(refused.ok);
    // A port without a number is refused with a message naming the sign.
    EXPECT_EQ(refused.problem, "Sign 1 (\"Dock\"): The port name \"tcp://dock\" has no port "
                               "number; add one after a colon, as in :4001.");

    // A malformed port read from the file leaves that sign out, with the reason.
    const KnownSignsRead bad =
        readKnownSigns(doc("[signs]\r\ncount=2\r\n"
                           "address1=SIGN000001\r\nport1=tcp://:4001\r\n"
                           "address2=SIGN000002\r\nport2=TCP://Shop:4001\r\n"));
    ASSERT_EQ(bad.signs.size(), 1u);
    EXPECT_EQ(bad.signs[0].port, "TCP://Shop:4001");
    ASSERT_EQ(bad.problems.size(), 1u);
    EXPECT_NE(bad.problems[0].find("names no host"), std::string::npos) << bad.problems[0];
}

TEST(KnownSigns, AtMostSixtyOneSignsAreRead)
{
    // Addresses SIGN000001 to SIGN000070: below 10 an extra "0" keeps them at ten characters, as
    // in SIGN000009.
    std::string text = "[signs]\r\ncount=70\r\n";
    for (int i = 1; i <= 70; ++i)
        text += "address" + std::to_string(i) + "=SIGN0000" + (i < 10 ? "0" : "") +
                std::to_string(i) + "\r\n";
    const KnownSignsRead read = readKnownSigns(doc(text));
    // Entries beyond kMaxTargets are not read and give a single problem between them.
    EXPECT_EQ(read.signs.size(), kMaxTargets);
    EXPECT_EQ(read.problems.size(), 1u);
}

} // namespace
} // namespace riveruz
