// The converters of Windows itself: MultiByteToWideChar and WideCharToMultiByte, which map
// every code page a table or a language file of an existing installation can use.
#ifdef _WIN32

#include "core/base/SystemCodePage.h"

#include <string>
#include <windows.h>

namespace riveruz {
namespace {

// Holds only the code page number and passes it to the Windows conversion functions on each call.
class WindowsCodec : public CodePageCodec
{
public:
    explicit WindowsCodec(UINT codePage) : m_codePage(codePage) {}

    std::string decode(std::string_view bytes) override
    {
        if (bytes.empty())
            return {};
        // Two UTF-16 units per input byte plus two, as room for the widest result.
        std::wstring units(bytes.size() * 2 + 2, L'\0');
        const int length =
            MultiByteToWideChar(m_codePage, 0, bytes.data(), static_cast<int>(bytes.size()),
                                units.data(), static_cast<int>(units.size()));
        // A return of 0 is failure; the result then keeps the byte count as question marks.
        if (length <= 0)
            return std::string(bytes.size(), '?');
        // Copies unit by unit because std::wstring and std::u16string are distinct types even
        // where wchar_t is 16 bits.
        std::u16string text(static_cast<std::size_t>(length), u'\0');
        for (std::size_t i = 0; i < text.size(); ++i)
            text[i] = static_cast<char16_t>(units[i]);
        return utf8FromUtf16(text);
    }

    EncodedText encode(std::string_view utf8) override
    {
        EncodedText result;
        result.bytes.reserve(utf8.size());
        // One character per call, so each one the code page lacks is recorded and the rest are
        // still encoded.
        for (const char32_t c : decodeUtf8(utf8)) {
            const std::u16string text = utf16Of(c);
            wchar_t units[2] = {0, 0};
            const int count = static_cast<int>(text.size());
            for (std::size_t i = 0; i < text.size(); ++i)
                units[i] = static_cast<wchar_t>(text[i]);
            char buffer[8];
            BOOL usedDefault = FALSE;
            // WC_NO_BEST_FIT_CHARS forbids look-alike substitutes; usedDefault reports when the
            // default character had to stand in for one the code page lacks.
            const int length = WideCharToMultiByte(m_codePage, WC_NO_BEST_FIT_CHARS, units, count,
                                                   buffer, sizeof buffer, nullptr, &usedDefault);
            // A failed conversion or a substituted default both count as missing.
            if (length > 0 && !usedDefault) {
                result.bytes.append(buffer, static_cast<std::size_t>(length));
                continue;
            }
            result.addMissing(c);
        }
        return result;
    }

private:
    UINT m_codePage;
};

} // namespace

// Rejects 0, negatives and 65000 and above before asking Windows whether the code page is
// installed.
bool systemHasCodePage(int codePage)
{
    return codePage > 0 && codePage < 65000 && IsValidCodePage(static_cast<UINT>(codePage));
}

std::unique_ptr<CodePageCodec> openSystemCodePage(int codePage)
{
    if (!systemHasCodePage(codePage))
        return nullptr;
    return std::make_unique<WindowsCodec>(static_cast<UINT>(codePage));
}

} // namespace riveruz

#endif
