#include "core/programfile/paradox/ParadoxCodePage.h"

#include "core/base/CodePage.h"

namespace riveruz::paradox {

bool isKnownCodePage(int codePage)
{
    return isSupportedCodePage(codePage);
}

std::string decode(int codePage, std::string_view bytes)
{
    return *decodeCodePage(isSupportedCodePage(codePage) ? codePage : 1252, bytes);
}

std::string encodeCp1252(std::string_view utf8, bool* lossless)
{
    EncodedText encoded = riveruz::encodeCp1252(utf8);
    if (lossless)
        *lossless = !encoded.lossy;
    return std::move(encoded.bytes);
}

} // namespace riveruz::paradox
