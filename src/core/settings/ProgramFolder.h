// Where the system's own files are.
//
// Portable mode: everything lives in the folder of the executable, when that folder is
// writable (a development build, an unpacked archive) and always on Windows, as the system
// always did. Installed mode (a read-only installation on a POSIX system, or any folder
// with <prefix>/share/riveruz beside it, which the package installs): the files the
// system writes (ziviroda.ini, the item bitmaps, Data, Pic, the language template) live in
// $XDG_DATA_HOME/riveruz, and the read-only assets (language, video, H, FAQ, aa.ttf) are found
// beside the executable or in the installation's share folder (<prefix>/share/riveruz).
//
// The object is plain data: the platform layer works out the inputs (executable folder,
// data home, whether the folder is writable), tests point it at a temporary folder.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace riveruz {

struct ProgramFolderInputs
{
    std::filesystem::path executableDir;
    std::filesystem::path dataHome; // $XDG_DATA_HOME, or ~/.local/share when that is unset
    bool executableDirWritable = true;
    bool windows = false;
};

enum class ItemBitmapKind
{
    Texte,
    Text2
};

class ProgramFolder
{
public:
    // Everything in one folder (portable mode, or a folder given on the command line).
    static ProgramFolder at(std::filesystem::path folder);
    static ProgramFolder locate(const ProgramFolderInputs& inputs);

    bool portable() const { return m_portable; }
    // The folder the system writes into.
    const std::filesystem::path& folder() const { return m_folder; }

    std::filesystem::path settingsFile() const;
    // "Texte.3.bmp" / "Text2.3.bmp" for k = 3.
    std::filesystem::path itemBitmap(ItemBitmapKind kind, int k) const;
    // The 1x1 black placeholder "1.bmp" written at start-up.
    std::filesystem::path placeholderBitmap() const;
    std::filesystem::path dataDir() const;      // default folder of program files
    std::filesystem::path pictureDir() const;   // "Pic"
    std::filesystem::path templateFile() const; // "example.ini", the translation template

    // Read-only assets: the first existing candidate, else where it would be installed.
    std::filesystem::path languageDir() const;
    std::filesystem::path videoDir() const;
    std::filesystem::path helpPagesDir() const; // "H"
    std::filesystem::path faqDir() const;
    std::filesystem::path signFontFile() const; // "aa.ttf"

    // Creates the writable folder when it is missing (installed mode, first start).
    bool ensureExists() const;

private:
    std::filesystem::path asset(std::string_view name) const;

    bool m_portable = true;
    std::filesystem::path m_folder;
    std::vector<std::filesystem::path> m_assetDirs; // searched in order
};

} // namespace riveruz
