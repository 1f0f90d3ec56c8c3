// ICU's converters, by the Windows name of the code page ("windows-936") or, for the DOS
// code pages ICU knows only under IBM names, "ibm-865".
#ifndef _WIN32

#include "core/base/SystemCodePage.h"

#include <string>
#include <unicode/ucnv.h>
#include <unicode/ustring.h>

namespace riveruz {
namespace {

// Lets the unique_ptr close the converter with ucnv_close, so every converter is released when its
// Converter goes out of scope, including one opened in openConverter and then not returned.
struct ConverterCloser
{
    void operator()(UConverter* c) const { ucnv_close(c); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

// Tries the "windows-" name first and falls back to the "ibm-" name; the first converter that
// opens with a successful status is returned. For 865, a failed "windows-865" leads to "ibm-865".
Converter openConverter(int codePage)
{
    if (codePage <= 0 || codePage >= 65000) // 65000 and up: UTF-7, UTF-8
        return nullptr;
    for (const char* prefix : {"windows-", "ibm-"}) {
        const std::string name = prefix + std::to_string(codePage);
        UErrorCode status = U_ZERO_ERROR;
        // If ucnv_open hands back a converter together with a failing status, the unique_ptr
        // closes it when this pass of the loop ends.
        Converter converter(ucnv_open(name.c_str(), &status));
        if (U_SUCCESS(status) && converter)
            return converter;
    }
    return nullptr;
}

// Owns one ICU converter; decode and encode each reset it before converting, so no state from an
// earlier call carries over.
class IcuCodec : public CodePageCodec
{
public:
    explicit IcuCodec(Converter converter) : m_converter(std::move(converter))
    {
        // Encoding stops at a character the code page lacks, so that it can be named;
        // decoding substitutes U+FFFD for bytes the code page does not assign.
        UErrorCode status = U_ZERO_ERROR;
        ucnv_setFromUCallBack(m_converter.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr,
                              nullptr, &status);
        // With fallbacks off, a character the code page can reach only by a one-way mapping is
        // reported as missing instead of being encoded.
        ucnv_setFallback(m_converter.get(), false);
    }

    std::string decode(std::string_view bytes) override
    {
        if (bytes.empty())
            return {};
        ucnv_resetToUnicode(m_converter.get());
        // Sized at two UTF-16 units per input byte plus two, so 3 bytes get room for 8 units.
        std::u16string units(bytes.size() * 2 + 2, u'\0');
        UErrorCode status = U_ZERO_ERROR;
        const int32_t length =
            ucnv_toUChars(m_converter.get(), units.data(), static_cast<int32_t>(units.size()),
                          bytes.data(), static_cast<int32_t>(bytes.size()), &status);
        if (U_FAILURE(status))
            return std::string(bytes.size(), '?');
        // ucnv_toUChars returns the number of units it wrote, so the spare room is dropped before
        // the text becomes UTF-8.
        units.resize(static_cast<std::size_t>(length));
        return utf8FromUtf16(units);
    }

    // Converts one character at a time, so each character the code page lacks is recorded on its
    // own while the others are still encoded.
    EncodedText encode(std::string_view utf8) override
    {
        EncodedText result;
        result.bytes.reserve(utf8.size());
        char buffer[UCNV_GET_MAX_BYTES_FOR_STRING(2, 8)];
        for (const char32_t c : decodeUtf8(utf8)) {
            UChar units[2];
            int32_t count = 0;
            UBool error = false;
            // U16_APPEND writes one unit, or a surrogate pair for a code point above U+FFFF; error
            // is set when the value does not fit in two units.
            U16_APPEND(units, count, 2, static_cast<UChar32>(c), error);
            UErrorCode status = U_ZERO_ERROR;
            ucnv_resetFromUnicode(m_converter.get());
            const int32_t length = error ? 0
                                         : ucnv_fromUChars(m_converter.get(), buffer, sizeof buffer,
                                                           units, count, &status);
            // The stop callback turns a missing character into a failing status; that case, a
            // conversion error or zero bytes written all go to addMissing.
            if (!error && U_SUCCESS(status) && length > 0) {
                result.bytes.append(buffer, static_cast<std::size_t>(length));
                continue;
            }
            result.addMissing(c);
        }
        return result;
    }

private:
    Converter m_converter;
};

} // namespace

// Opens a converter only to test for it; it is closed again when the temporary Converter is
// destroyed.
bool systemHasCodePage(int codePage)
{
    return openConverter(codePage) != nullptr;
}

std::unique_ptr<CodePageCodec> openSystemCodePage(int codePage)
{
    Converter converter = openConverter(codePage);
    if (!converter)
        return nullptr;
    return std::make_unique<IcuCodec>(std::move(converter));
}

} // namespace riveruz

#endif
