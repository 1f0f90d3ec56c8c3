/*
 * Turns a choice in the new-item dialog into a pending program item, and gives existing items
 * their labels. itemtypeFor maps the chooser's type indices to stored item types. create fills the
 * item with defaults, writes a blank bitmap for text-bitmap types and sets the item's text or
 * picture path. It then hands the item to the editor as pending. The dialog's entry names start as
 * the built-in list and can be replaced position by position.
 */
#include "core/editor/ItemTypeChooser.h"

#include "core/base/Utf8Limit.h"
#include "core/base/Utf8Path.h"
#include "core/model/ItemDefaults.h"
#include "core/model/ItemFields.h"

#include <utility>

namespace riveruz {
namespace {

std::string bitmapStem(int typeIndex)
{
    // Any index other than Texte gets the Text2 stem.
    return typeIndex == chooser::kTexte ? "Texte." : "Text2.";
}

const char* sampleText(std::uint8_t type)
{
    switch (type) {
    case itemtype::kDate:
        return kDateSample;
    case itemtype::kHeure:
        return kHeureSample;
    default:
        // Every type other than Date and Heure, Temperature included, gets the temperature sample.
        return kTemperatureSample;
    }
}

} // namespace

ItemTypeChooser::ItemTypeChooser(std::filesystem::path programFolder, PictureIo& pictures)
    : m_folder(std::move(programFolder)), m_pictures(pictures), m_typeEntries(builtInTypeEntries())
{
}

std::vector<std::string> ItemTypeChooser::builtInTypeEntries()
{
    // builtInLabel reads this list by the chooser indices, so its order has to follow them.
    return {"Texte", "Text2", "Animation", "Date", "Heure", "Temperature", "Picture"};
}

std::vector<std::string> ItemTypeChooser::numberedAnimationNames(int aniTotal)
{
    std::vector<std::string> names;
    for (int n = 1; n <= aniTotal; ++n)
        names.push_back("Animination " + std::to_string(n));
    return names;
}

std::string ItemTypeChooser::builtInLabel(const ProgramItem& item, int bitmapNumber)
{
    const std::vector<std::string> entries = builtInTypeEntries();
    switch (item.itemtype) {
    case itemtype::kTexte:
        // For bitmap 3 this yields "Texte.3", the bitmap's file stem.
        return bitmapStem(chooser::kTexte) + std::to_string(bitmapNumber);
    case itemtype::kText2:
        return bitmapStem(chooser::kText2) + std::to_string(bitmapNumber);
    case itemtype::kDate:
        return entries[chooser::kDate];
    case itemtype::kHeure:
        return entries[chooser::kHeure];
    case itemtype::kTemperature:
        return entries[chooser::kTemperature];
    case itemtype::kPicture:
        return entries[chooser::kPicture];
    case itemtype::kPlainText:
        return "Text";
    default:
        // Animations and any other type show their stored text, or a numbered name when that text
        // is empty.
        return item.text.empty() ? "Animination " + std::to_string(item.itemtype) : item.text;
    }
}

std::string ItemTypeChooser::builtInText(const ProgramItem& item)
{
    switch (item.itemtype) {
    case itemtype::kDate:
    case itemtype::kHeure:
    case itemtype::kTemperature:
        return sampleText(item.itemtype);
    case itemtype::kPicture:
        return item.dirtext;
    default:
        return itemtype::isAnimation(item.itemtype) ? "Animination " + std::to_string(item.itemtype)
                                                    : std::string();
    }
}

void ItemTypeChooser::setTypeEntries(std::vector<std::string> entries)
{
    std::vector<std::string> all = builtInTypeEntries();
    // Given names replace built-in ones position by position; extra names are dropped and missing
    // ones keep the built-in name, so the list keeps its length.
    for (std::size_t i = 0; i < entries.size() && i < all.size(); ++i)
        all[i] = std::move(entries[i]);
    m_typeEntries = std::move(all);
}

std::string ItemTypeChooser::typeEntry(int typeIndex) const
{
    // An out-of-range index gives an empty name instead of reading past the list.
    if (typeIndex < 0 || typeIndex >= chooser::kTypeCount)
        return {};
    return m_typeEntries[static_cast<std::size_t>(typeIndex)];
}

std::optional<std::uint8_t> ItemTypeChooser::itemtypeFor(int typeIndex, int animationIndex) const
{
    switch (typeIndex) {
    case chooser::kTexte:
        return itemtype::kTexte;
    case chooser::kText2:
        return itemtype::kText2;
    case chooser::kAnimation: {
        // Index 4 becomes item type 5, but only when that many animation names are loaded and the
        // code does not exceed kAnimationLast.
        const int code = animationIndex + 1;
        if (animationIndex < 0 || animationIndex >= static_cast<int>(m_animations.size()) ||
            code > itemtype::kAnimationLast)
            return std::nullopt;
        return static_cast<std::uint8_t>(code);
    }
    case chooser::kDate:
        return itemtype::kDate;
    case chooser::kHeure:
        return itemtype::kHeure;
    case chooser::kTemperature:
        return itemtype::kTemperature;
    case chooser::kPicture:
        return itemtype::kPicture;
    default:
        return std::nullopt;
    }
}

// The bitmap of a new text item is named after the number of items before it. After a
// deletion that number can be the one an existing item's bitmap already carries; writing
// the new black bitmap there would blank that item's picture, so the next free number is
// taken instead.
int ItemTypeChooser::freeBitmapNumber(const SignProgram& program, std::string_view stem) const
{
    // Starts at the item count: with three items, number 3 is tried first, then 4 and so on, until
    // no item's dirtext equals the full path.
    int k = program.count;
    const auto inUse = [&](int n) {
        const std::string path =
            utf8FromPath(m_folder / (std::string(stem) + std::to_string(n) + ".bmp"));
        for (int i = 0; i < program.count; ++i) {
            if (program.item(i).dirtext == path)
                return true;
        }
        return false;
    };
    while (inUse(k))
        ++k;
    return k;
}

CreateResult ItemTypeChooser::create(ProgramEditor& editor, const ChooserRequest& request)
{
    // Choosing a type replaces the item still waiting for confirmation.
    editor.discardPending();
    const SignProgram& program = editor.program();
    // A full program returns with nothing created and no bitmap written.
    if (program.isFull())
        return {CreateStatus::ProgramFull, -1, {}};
    const auto type = itemtypeFor(request.typeIndex, request.animationIndex);
    if (!type)
        return {};

    ProgramItem item = itemWithDefaults(*type);
    std::string label;
    if (itemtype::isTextBitmap(*type)) {
        const std::string stem = bitmapStem(request.typeIndex);
        label = stem + std::to_string(freeBitmapNumber(program, stem));
        const std::filesystem::path bitmap = m_folder / (label + ".bmp");
        item.dirtext = utf8FromPath(bitmap);
        // The length counts UTF-8 characters, not bytes, against the dirtext field width.
        if (utf8Length(item.dirtext) > kDirtextWidth)
            return {CreateStatus::PathTooLong, -1,
                    "The program folder's path is too long for the item's picture file: " +
                        item.dirtext};
        const BmpDepth depth =
            *type == itemtype::kTexte ? BmpDepth::FourBit : BmpDepth::TwentyFourBit;
        std::string error;
        // The blank bitmap is written before the item is appended; if writing fails, the item is
        // not created.
        if (!m_pictures.save(DotImage(kNewBitmapWidth, kNewBitmapHeight), bitmap, depth, &error))
            return {CreateStatus::BitmapNotWritten, -1,
                    "The item's picture file " + item.dirtext + " could not be written: " + error};
    } else if (itemtype::isAnimation(*type)) {
        // The index was already checked against the size of this list by itemtypeFor.
        label = m_animations[static_cast<std::size_t>(request.animationIndex)];
        setItemText(item, label);
    } else if (*type == itemtype::kPicture) {
        // A picture type with no file chosen creates nothing.
        if (request.picture.empty())
            return {};
        item.dirtext = utf8FromPath(request.picture);
        if (utf8Length(item.dirtext) > kDirtextWidth)
            return {CreateStatus::PathTooLong, -1,
                    "The picture's path is longer than 200 characters: " + item.dirtext};
        // The picture's path doubles as the item's text.
        item.text = item.dirtext;
        label = typeEntry(request.typeIndex);
    } else {
        label = typeEntry(request.typeIndex);
        setItemText(item, sampleText(*type));
        // Date, Heure and Temperature items get their sample text; the medium font size is set
        // only when the item comes from the type button.
        if (request.fromTypeButton)
            setFontSize(item, kMediumClassSize);
    }

    const auto index = editor.appendPending(std::move(item), label);
    // -1 when the editor gives back no index.
    return {CreateStatus::Created, index.value_or(-1), {}};
}

} // namespace riveruz
