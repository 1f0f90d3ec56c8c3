/*
 * Works out where the program reads and writes its files. locate chooses between portable mode,
 * where at puts everything in the executable folder, and installed mode, where the writable folder
 * is under the data home and assets are searched first in the executable folder and then in the
 * share folder. The path methods join fixed names onto m_folder or look them up through asset.
 * Only asset and ensureExists touch the disk.
 */
#include "core/settings/ProgramFolder.h"

#include "core/settings/SettingsKeys.h"

#include <system_error>

namespace fs = std::filesystem;

namespace riveruz {

ProgramFolder ProgramFolder::at(fs::path folder)
{
    ProgramFolder pf;
    pf.m_folder = std::move(folder);
    pf.m_assetDirs = {pf.m_folder};
    return pf;
}

ProgramFolder ProgramFolder::locate(const ProgramFolderInputs& in)
{
    const fs::path share = in.executableDir.parent_path() / "share" / "riveruz";
    // The share folder beside bin marks an installation even where its bin folder is
    // writable (root starting /usr/bin/riveruz): written files never go into <prefix>/bin.
    std::error_code ec;
    // An error from is_directory counts as false, so a writable bin folder with an unreadable
    // share folder stays portable.
    const bool installed = !in.executableDirWritable || fs::is_directory(share, ec);
    // Without a data home there is nowhere to write, so even an installed copy falls back to the
    // executable folder.
    if (in.windows || !installed || in.dataHome.empty())
        return at(in.executableDir);
    ProgramFolder pf;
    pf.m_portable = false;
    pf.m_folder = in.dataHome / "riveruz";
    pf.m_assetDirs = {in.executableDir, share};
    return pf;
}

fs::path ProgramFolder::settingsFile() const
{
    return m_folder / settingkeys::kFileName;
}

fs::path ProgramFolder::itemBitmap(ItemBitmapKind kind, int k) const
{
    const char* prefix = kind == ItemBitmapKind::Texte ? "Texte." : "Text2.";
    return m_folder / (prefix + std::to_string(k) + ".bmp");
}

fs::path ProgramFolder::placeholderBitmap() const
{
    return m_folder / "1.bmp";
}

fs::path ProgramFolder::dataDir() const
{
    return m_folder / "Data";
}

fs::path ProgramFolder::pictureDir() const
{
    return m_folder / "Pic";
}

fs::path ProgramFolder::templateFile() const
{
    return m_folder / "example.ini";
}

fs::path ProgramFolder::asset(std::string_view name) const
{
    std::error_code ec;
    for (const fs::path& dir : m_assetDirs) {
        // An error from exists counts as absent, and the search goes on to the next folder.
        if (fs::exists(dir / name, ec))
            return dir / name;
    }
    // at and locate each fill at least one folder; the last one is the share folder in installed
    // mode and the only folder in portable mode.
    return m_assetDirs.back() / name;
}

fs::path ProgramFolder::languageDir() const
{
    return asset("language");
}

fs::path ProgramFolder::videoDir() const
{
    return asset("video");
}

fs::path ProgramFolder::helpPagesDir() const
{
    return asset("H");
}

fs::path ProgramFolder::faqDir() const
{
    return asset("FAQ");
}

fs::path ProgramFolder::signFontFile() const
{
    return asset("aa.ttf");
}

bool ProgramFolder::ensureExists() const
{
    std::error_code ec;
    fs::create_directories(m_folder, ec);
    // The result comes from is_directory, so a folder that already existed gives true even when
    // create_directories reports an error.
    return fs::is_directory(m_folder, ec);
}

} // namespace riveruz
