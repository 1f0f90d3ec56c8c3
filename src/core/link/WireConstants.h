// The fixed bytes of the serial protocol between the editor and the sign.
#pragma once

#include <cstdint>
#include <string_view>

namespace riveruz::wire {

// Written once, right after the port is opened, before the first record of a connection.
inline constexpr std::string_view kPreamble{"\x55\xFF\x55", 3};
// First two bytes of every addressed payload; the 10-character sign address follows.
inline constexpr std::string_view kAddressMark{"\xFF\x00", 2};
// Ends a command record; also ends each attempt of the working-hours record and closes a
// successful checksum transfer.
inline constexpr std::string_view kRecordEnd{"\xFF\x28", 2};
// Last two bytes of every program item record and of the brightness tail.
inline constexpr std::string_view kItemEnd{"\xFF\x27", 2};
// The sign's answer to a command record.
inline constexpr std::uint8_t kAck = 0xAA;

// Command codes: the byte after the address in a command payload.
inline constexpr std::uint8_t kSetClock = 0xDA;
inline constexpr std::uint8_t kSchedule = 0xDB;
inline constexpr std::uint8_t kBrightness = 0xDC;
inline constexpr std::uint8_t kDisplayStyle = 0xD0;

inline constexpr std::size_t kAddressLength = 10;
// How long the sign has to answer, from the start of the wait.
inline constexpr int kAnswerTimeoutMs = 2000;
// More answer bytes than this waiting at once means the line is garbled.
inline constexpr int kMaxAnswerBytes = 11;
// Attempts of a record in a checksum exchange.
inline constexpr int kRecordAttempts = 5;
// The closing text of an upload, written without an answer.
inline constexpr std::string_view kStartDisplay{"Startdisplay"};

} // namespace riveruz::wire
