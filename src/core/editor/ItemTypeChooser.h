// The item type chooser: the one place new program items are made. The window's type
// buttons (and the chooser's own dialog) name a type index; the chooser turns it into an
// item with its defaults, its caption label and, for text items, a fresh black bitmap in
// the program folder, and appends it to the program as the pending item.
//
// Type index -> item: 0 Texte, 1 Text2, 2 Animation (code = animation index + 1), 3 Date,
// 4 Heure, 5 Temperature, 6 Picture.
//
// Type list entries. The entries are kept in type-index order, so entry i always names
// the type index i creates, and the label of a Date, Heure or Temperature item is the name
// of its own type. The built-in entries are "Texte", "Text2", "Animation", "Date",
// "Heure", "Temperature", "Picture"; a language file replaces them by the same positions.
#pragma once

#include "core/editor/ProgramEditor.h"
#include "core/render/PictureIo.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace riveruz {

namespace chooser {
inline constexpr int kTexte = 0;
inline constexpr int kText2 = 1;
inline constexpr int kAnimation = 2;
inline constexpr int kDate = 3;
inline constexpr int kHeure = 4;
inline constexpr int kTemperature = 5;
inline constexpr int kPicture = 6;
inline constexpr int kTypeCount = 7;
} // namespace chooser

// The size of the black bitmap a new text item starts with.
inline constexpr int kNewBitmapWidth = 48;
inline constexpr int kNewBitmapHeight = 16;

struct ChooserRequest
{
    int typeIndex = chooser::kTexte;
    int animationIndex = -1;       // position in the animation list (type index 2)
    std::filesystem::path picture; // the chosen bitmap (type index 6)
    // The window's type buttons start Date, Heure and Temperature at the medium size.
    bool fromTypeButton = true;
};

enum class CreateStatus
{
    Created,
    ProgramFull,      // 40 items: nothing was made
    NothingChosen,    // no such type, no such animation, or no picture file
    BitmapNotWritten, // the text item's bitmap could not be written: nothing was made
    PathTooLong,      // the item's file path does not fit its 200-character field
};

struct CreateResult
{
    CreateStatus status = CreateStatus::NothingChosen;
    int index = -1;    // the new item's slot when created
    std::string error; // a sentence for the user when a file problem stopped it
};

class ItemTypeChooser
{
public:
    ItemTypeChooser(std::filesystem::path programFolder, PictureIo& pictures);

    static std::vector<std::string> builtInTypeEntries();
    // "Animination 1" .. "Animination <aniTotal>", the animation list at start-up.
    static std::vector<std::string> numberedAnimationNames(int aniTotal);

    // Entries missing from a shorter list fall back to the built-in ones.
    void setTypeEntries(std::vector<std::string> entries);
    std::string typeEntry(int typeIndex) const;
    void setAnimationNames(std::vector<std::string> names) { m_animations = std::move(names); }
    const std::vector<std::string>& animationNames() const { return m_animations; }

    // The label and the text an item of any type starts with when it is made outside the
    // chooser (a program written by a script), with the built-in entries: "Texte.k" and
    // "Text2.k" for the bitmap number k, the entry of its type, "Text" for a plain-text item,
    // and an animation's own text or "Animination n"; the sample texts of the items the sign
    // fills in, the path of a picture, the numbered name of an animation.
    static std::string builtInLabel(const ProgramItem& item, int bitmapNumber);
    static std::string builtInText(const ProgramItem& item);

    // The item type code a type index creates; nullopt for an unknown index or animation.
    std::optional<std::uint8_t> itemtypeFor(int typeIndex, int animationIndex) const;

    // Discards any pending item, then makes the chosen item and appends it as the new
    // pending item, which becomes the current item.
    CreateResult create(ProgramEditor& editor, const ChooserRequest& request);

private:
    int freeBitmapNumber(const SignProgram& program, std::string_view stem) const;

    std::filesystem::path m_folder;
    PictureIo& m_pictures;
    std::vector<std::string> m_typeEntries;
    std::vector<std::string> m_animations;
};

// Sample texts the editor shows for the items the sign fills in itself.
inline constexpr const char* kDateSample = "15/08/2009";
inline constexpr const char* kHeureSample = "12:30";
inline constexpr const char* kTemperatureSample = "25\xC2\xB0"
                                                  "C "; // "25°C "

} // namespace riveruz
