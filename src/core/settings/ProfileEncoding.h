// The byte level of initialization files: which encoding a file uses (by its byte-order
// mark) and the conversion of its text to and from UTF-8.
#pragma once

#include "core/settings/ProfileDocument.h"

#include <string>
#include <string_view>

namespace riveruz {

struct DecodedProfileText
{
    ProfileEncoding encoding = ProfileEncoding::Cp1252;
    std::string utf8;
};

// Detects the encoding by the byte-order mark and decodes the rest. Invalid UTF-8 bytes read
// as Windows-1252; a lone UTF-16 surrogate reads as U+FFFD; a trailing odd byte of a UTF-16
// file is dropped.
DecodedProfileText decodeProfileText(std::string_view bytes);

struct EncodedProfileText
{
    std::string bytes;  // with the byte-order mark of the encoding
    bool lossy = false; // Windows-1252 only: some character became '?'
};

// Windows-1252 text that starts with the bytes of a byte-order mark gets a line break in front,
// so that it is read back as Windows-1252 and not as the encoding of that mark.
EncodedProfileText encodeProfileText(std::string_view utf8, ProfileEncoding encoding);

} // namespace riveruz
