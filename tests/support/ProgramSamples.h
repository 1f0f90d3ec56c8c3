// A program with one item of every type, real BMP bytes and an in-memory settings file, for
// the program-file tests, the pxlib cross-check and the benchmark.
#pragma once

#include "core/base/Utf8Path.h"
#include "core/model/SignProgram.h"
#include "core/programfile/ProgramFile.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <string>

namespace riveruz {

// Readable test output for items: the fields that differ are then easy to spot.
inline void PrintTo(const ProgramItem& i, std::ostream* os)
{
    *os << "{caption \"" << i.caption << "\" text \"" << i.text << "\" dirtext \"" << i.dirtext
        << "\" in/out " << int(i.inmode) << "/" << int(i.outmode) << " speed " << int(i.inspeed)
        << " stop " << int(i.stoptime) << " outspeed " << int(i.outspeed) << " active " << i.active
        << " type " << int(i.itemtype) << " showlab " << int(i.showlab) << " font " << i.fontsize
        << "/" << i.fontbold << i.fontitalic << i.fontunderline << i.Font5x7 << " static "
        << int(i.staticflag) << " fontcode " << int(i.fontcode) << " flag " << int(i.flag)
        << " dates \"" << i.dates << "\"/\"" << i.datee << "\" Tanswer " << i.Tanswer.size()
        << " bytes}";
}

} // namespace riveruz

namespace riveruz::test {

// A 4-bit Windows BMP (the depth of Texte bitmaps), w x h dots, lit dots chosen by seed.
inline std::string makeBmp4(int w, int h, unsigned seed)
{
    // Rows are padded to whole 4-byte words. For w=96, 384 bits give 12 words, which is 48 bytes.
    // For w=1, 4 bits still take 4 bytes.
    const std::uint32_t rowBytes = ((static_cast<std::uint32_t>(w) * 4 + 31) / 32) * 4;
    // Dot data starts after the 14-byte file header, the 40-byte info header and 16 four-byte
    // palette entries, which is 118 bytes in.
    const std::uint32_t dataAt = 14 + 40 + 16 * 4;
    const std::uint32_t size = dataAt + rowBytes * static_cast<std::uint32_t>(h);
    std::string b;
    // Writes the value least significant byte first, since BMP header fields are little-endian.
    const auto u16 = [&](std::uint32_t v) {
        b.push_back(static_cast<char>(v & 0xFF));
        b.push_back(static_cast<char>((v >> 8) & 0xFF));
    };
    const auto u32 = [&](std::uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    b += "BM";
    u32(size);
    u32(0);
    u32(dataAt);
    u32(40);
    u32(static_cast<std::uint32_t>(w));
    u32(static_cast<std::uint32_t>(h));
    u16(1);
    u16(4);
    // Then come no compression, the dot data size, two zero resolutions, 16 palette colours used
    // and 0 important colours.
    u32(0);
    u32(rowBytes * static_cast<std::uint32_t>(h));
    u32(0);
    u32(0);
    u32(16);
    u32(0);
    for (int c = 0; c < 16; ++c)
        u32(c == 9 ? 0x00FF0000u : 0); // palette: entry 9 is pure red, the rest black
    // Each byte holds two 4-bit dots, so 0x99 lights both with palette entry 9 and 0x00 leaves
    // both black. The choice depends only on the byte index and seed, so the same arguments give
    // the same bytes, row padding included.
    for (std::uint32_t i = 0; i < rowBytes * static_cast<std::uint32_t>(h); ++i)
        b.push_back(static_cast<char>(((i * 2654435761u + seed) >> 13) % 3 == 0 ? 0x99 : 0x00));
    return b;
}

inline void writeBytes(const std::filesystem::path& path, const std::string& bytes)
{
    // Binary mode keeps the bytes unchanged; a file that cannot be opened is silently left
    // unwritten.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Stores keys as "section/key" in one map. A key never written reads back as the caller's default,
// and writes counts every writeInt, repeats included.
class MapSettings : public ProgramFileSettings
{
public:
    int readInt(const std::string& section, const std::string& key, int defaultValue) override
    {
        const auto it = values.find(section + "/" + key);
        return it == values.end() ? defaultValue : it->second;
    }
    void writeInt(const std::string& section, const std::string& key, int value) override
    {
        values[section + "/" + key] = value;
        ++writes;
    }
    std::map<std::string, int> values;
    int writes = 0;
};

// 119 characters: 56 two-digit fields, then 7 non-stop flags.
inline std::string sampleTimeSect()
{
    std::string s;
    // Even fields are "08" and odd ones "30", so 56 fields give 112 digits; the 7 flags bring the
    // total to 119.
    for (int i = 0; i < 56; ++i)
        s += (i % 2 == 0) ? "08" : "30";
    return s + "0010001";
}

// One item of every type, with their bitmaps written into programFolder. Fields derived on
// load (fontcode, Tanswer) are kept consistent, so a round trip must give them back.
inline SignProgram sampleProgram(const std::filesystem::path& programFolder)
{
    SignProgram p;
    p.TimeSect = sampleTimeSect();
    p.Ctimeflag = 0;
    // Each call fills the next free slot, numbers the caption from 1 (the first is "1:Texte.0")
    // and bumps count. The eight calls below therefore leave count at 8, in this order.
    const auto add = [&](std::uint8_t type, const std::string& label) -> ProgramItem& {
        ProgramItem& item = p.item(p.count);
        item.itemtype = type;
        item.caption = std::to_string(p.count + 1) + ":" + label;
        item.showlab = 1;
        ++p.count;
        return item;
    };
    ProgramItem& texte = add(itemtype::kTexte, "Texte.0");
    texte.text = "Caf\xC3\xA9 ouvert \xE2\x82\xAC 2"; // "Café ouvert € 2"
    texte.dirtext = utf8FromPath(programFolder / "Texte.0.bmp");
    texte.inmode = 1;
    texte.outmode = 1;
    texte.inspeed = 3;
    texte.stoptime = 5;
    texte.staticflag = 1;
    texte.fontsize = 16;
    texte.fontcode = 0x90;
    texte.fontbold = 1;
    texte.fontunderline = 1;
    texte.flag = 1;
    texte.date_time = {0x24, 0x03, 0x01, 0x24, 0x04, 0x15, 0x08, 0x30, 0x18, 0x00, 0, 0, 0, 0};
    texte.dates = "01/03/2024";
    texte.datee = "15/04/2024";
    // Replaces the caption that add built, giving this item a caption with a date range in front.
    texte.caption = "1/3 To 15/4  1:Texte.0";
    writeBytes(pathFromUtf8(texte.dirtext), makeBmp4(96, 16, 1));

    ProgramItem& anim = add(7, "Animation 7");
    anim.text = "Animation 7";
    anim.inspeed = 3;
    anim.stoptime = 9;
    anim.showlab = 0;

    ProgramItem& date = add(itemtype::kDate, "Date");
    date.text = "15/08/2009";
    date.inmode = 3;
    date.outspeed = 1;
    date.fontsize = 12;
    date.fontcode = 0x30;
    date.showlab = 0x31;

    ProgramItem& heure = add(itemtype::kHeure, "Heure");
    heure.text = "12:30";
    heure.inmode = 1;
    heure.outmode = 1;
    heure.fontsize = 9;
    heure.fontcode = 0x20;
    heure.showlab = 0x20;
    heure.active = false;

    ProgramItem& temperature = add(itemtype::kTemperature, "Temperature");
    // The literal is split because a hex escape takes every following hex digit, and "C" is one.
    // Without the split, the escape would swallow the "C".
    temperature.text = "25\xC2\xB0"
                       "C ";
    temperature.fontsize = 16;
    temperature.fontcode = 0x40;
    temperature.showlab = 0x41;

    ProgramItem& picture = add(itemtype::kPicture, "Picture");
    // This path is absolute and no file is written for it, unlike the two text bitmaps kept in
    // programFolder.
    picture.dirtext = "/pictures/logo.bmp";
    picture.text = picture.dirtext;
    picture.inspeed = 5;

    ProgramItem& plain = add(itemtype::kPlainText, "plain");
    plain.text = "SOLDES";
    plain.inspeed = 1;
    plain.stoptime = 1;
    plain.staticflag = 1;

    ProgramItem& text2 = add(itemtype::kText2, "Text2.7");
    text2.text = "LIGNE 1\r\nLIGNE 2";
    text2.dirtext = utf8FromPath(programFolder / "Text2.7.bmp");
    text2.Font5x7 = 1;
    text2.fontsize = 8;
    text2.fontcode = 0x50;
    text2.active = false;
    writeBytes(pathFromUtf8(text2.dirtext), makeBmp4(48, 16, 2));

    // Runs after every item exists. Each Tanswer becomes the item's flag byte followed by its
    // date_time bytes, so Texte gets flag 1 and then its 14 date bytes.
    for (int i = 0; i < p.count; ++i) {
        ProgramItem& item = p.item(i);
        item.Tanswer.assign(1, static_cast<char>(item.flag));
        for (std::uint8_t b : item.date_time)
            item.Tanswer.push_back(static_cast<char>(b));
    }
    // A 1x1 image still pads its row to 4 bytes, so this file is 118 + 4 = 122 bytes.
    writeBytes(programFolder / "1.bmp", makeBmp4(1, 1, 0));
    return p;
}

} // namespace riveruz::test
