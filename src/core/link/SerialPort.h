// The core's window on a serial device. The Qt adapter wraps QSerialPort; tests use a
// scripted fake. All calls block; none of them spins.
#pragma once

#include <string>
#include <string_view>

namespace riveruz {

class SerialPort
{
public:
    virtual ~SerialPort() = default;

    // Opens the device exclusively for reading and writing and sets 9600 baud, 8 data bits,
    // no parity, 1 stop bit. On failure returns false and errorString() says why.
    virtual bool open(const std::string& deviceName) = 0;
    virtual bool isOpen() const = 0;
    // Writes all bytes and waits until the driver has taken them.
    virtual bool write(std::string_view bytes) = 0;
    // Number of received bytes waiting to be read.
    virtual int bytesWaiting() = 0;
    // Blocks until at least one received byte waits or timeoutMs has passed.
    virtual bool waitForBytes(int timeoutMs) = 0;
    virtual std::string read(int maxBytes) = 0;
    virtual void discardInput() = 0;
    // Flushes what is still queued for writing, then closes. Harmless when not open.
    virtual void close() = 0;
    virtual std::string errorString() const = 0;
};

} // namespace riveruz
