// SerialPort over QSerialPort, for use on the thread that created it (a transfer's worker).
//
// Without an event loop QSerialPort moves bytes only inside its wait functions, so every
// write waits until the driver has taken the bytes, and close() flushes first: a close
// straight after a write would otherwise drop the queued bytes.
#pragma once

#include "core/link/SerialPort.h"

#include <memory>

class QSerialPort;

namespace riveruz {

class QtSerialPort : public SerialPort
{
public:
    QtSerialPort();
    ~QtSerialPort() override;

    bool open(const std::string& deviceName) override;
    bool isOpen() const override;
    bool write(std::string_view bytes) override;
    int bytesWaiting() override;
    bool waitForBytes(int timeoutMs) override;
    std::string read(int maxBytes) override;
    void discardInput() override;
    void close() override;
    std::string errorString() const override { return m_error; }

private:
    std::unique_ptr<QSerialPort> m_port;
    std::string m_error;
};

} // namespace riveruz
