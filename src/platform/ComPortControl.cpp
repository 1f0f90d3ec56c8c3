/*
 * Builds the byte bodies of the RFC 2217 subnegotiations that fix the line at 9600 baud, 8 data
 * bits, no parity and one stop bit, without flow control, plus the purge of received data. It also
 * checks each server answer against those values. The caller wraps the bodies in telnet framing
 * and feeds answers back as raw subnegotiation bodies.
 */
#include "platform/ComPortControl.h"

namespace riveruz::comport {

namespace {

// Client commands; a server answers each with the same code plus 100.
constexpr char kSetBaudRate = 1;
constexpr char kSetDataSize = 2;
constexpr char kSetParity = 3;
constexpr char kSetStopSize = 4;
constexpr char kSetControl = 5;
constexpr char kPurgeData = 12;
constexpr unsigned char kServerOffset = 100;

constexpr unsigned kBaud = 9600;
constexpr char kDataBits = 8;
constexpr char kParityNone = 1;
constexpr char kOneStopBit = 1;
constexpr char kNoFlowControl = 1;
constexpr char kPurgeReceiveBuffer = 1;

// A body is the command byte followed by its value bytes; the purge command, for example, is the
// two bytes 12, 1.
std::string command(char code, std::initializer_list<unsigned char> value)
{
    std::string out(1, code);
    for (unsigned char b : value)
        out.push_back(static_cast<char>(b));
    return out;
}

// Values outside 1 to 5 are shown as their number, so an unexpected answer still yields a readable
// sentence.
std::string parityName(unsigned char value)
{
    switch (value) {
    case 1:
        return "no parity";
    case 2:
        return "odd parity";
    case 3:
        return "even parity";
    case 4:
        return "mark parity";
    case 5:
        return "space parity";
    default:
        return "parity " + std::to_string(value);
    }
}

} // namespace

std::vector<std::string> lineSettingCommands()
{
    // The baud rate goes in network byte order, 4 bytes.
    return {
        command(kSetBaudRate, {static_cast<unsigned char>(kBaud >> 24 & 0xFF),
                               static_cast<unsigned char>(kBaud >> 16 & 0xFF),
                               static_cast<unsigned char>(kBaud >> 8 & 0xFF),
                               static_cast<unsigned char>(kBaud & 0xFF)}),
        command(kSetDataSize, {kDataBits}),
        command(kSetParity, {kParityNone}),
        command(kSetStopSize, {kOneStopBit}),
        command(kSetControl, {kNoFlowControl}),
    };
}

std::string purgeReceivedCommand()
{
    return command(kPurgeData, {kPurgeReceiveBuffer});
}

std::optional<std::string> lineSettingProblem(const std::string& answer)
{
    // An answer without a value byte cannot disagree with anything, so it is ignored.
    if (answer.size() < 2)
        return std::nullopt;
    const auto byte = [&answer](std::size_t i) { return static_cast<unsigned char>(answer[i]); };
    // Server answers carry the command plus 100: 101 is the baud answer, 104 the stop-size answer.
    // A first byte below 100 gives a negative code that matches nothing.
    const int code = byte(0) - kServerOffset;
    if (code == kSetBaudRate && answer.size() >= 5) {
        // Big-endian reassembly: the bytes 0x00 0x00 0x25 0x80 give 9600. An answer shorter than 5
        // bytes skips the check.
        const unsigned baud = static_cast<unsigned>(byte(1)) << 24 |
                              static_cast<unsigned>(byte(2)) << 16 |
                              static_cast<unsigned>(byte(3)) << 8 | byte(4);
        if (baud != kBaud)
            return "it set " + std::to_string(baud) + " baud instead of 9600";
    } else if (code == kSetDataSize && byte(1) != kDataBits) {
        return "it set " + std::to_string(byte(1)) + " data bits instead of 8";
    } else if (code == kSetParity && byte(1) != kParityNone) {
        return "it set " + parityName(byte(1)) + " instead of none";
    } else if (code == kSetStopSize && byte(1) != kOneStopBit) {
        return "it set stop size " + std::to_string(byte(1)) + " instead of 1 stop bit";
    }
    return std::nullopt;
}

} // namespace riveruz::comport
