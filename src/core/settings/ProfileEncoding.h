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
    int codePage = 1252; // for Cp1252 and CodePage
};

// Detects the encoding by the byte-order mark and decodes the rest. Without a mark: UTF-8
// when the bytes are valid UTF-8 with more than ASCII, else legacyCodePage (1252 gives Cp1252,
// any other CodePage; an unknown code page reads as 1252). In a file with the UTF-8 mark,
// invalid bytes read as Windows-1252; a lone UTF-16 surrogate reads as U+FFFD; a trailing odd
// byte of a UTF-16 file is dropped.
DecodedProfileText decodeProfileText(std::string_view bytes);
DecodedProfileText decodeProfileText(std::string_view bytes, int legacyCodePage);

struct EncodedProfileText
{
    std::string bytes;  // with the byte-order mark of the encoding
    bool lossy = false; // code pages only: some character became '?'
};

// Text without a mark that starts with the bytes of a byte-order mark gets a line break in
// front, so that it is read back in its own encoding and not as the encoding of that mark.
// codePage is used by CodePage (and Cp1252, which is 1252 whatever it says).
EncodedProfileText encodeProfileText(std::string_view utf8, ProfileEncoding encoding);
EncodedProfileText encodeProfileText(std::string_view utf8, ProfileEncoding encoding, int codePage);

} // namespace riveruz
