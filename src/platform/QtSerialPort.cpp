#include "platform/QtSerialPort.h"

#include <QSerialPort>

#ifndef _WIN32
#include "platform/posix/DeviceAccess.h"
#endif

namespace riveruz {

namespace {
constexpr int kWriteTimeoutMs = 5000;

std::string openFailureReason(const std::string& deviceName, QSerialPort::SerialPortError error,
                              std::string systemReason)
{
#ifdef _WIN32
    // A permission error on Windows means another program holds the port: Qt's text says so.
    (void)deviceName;
    (void)error;
    return systemReason;
#else
    if (error != QSerialPort::PermissionError)
        return systemReason;
    // QSerialPort takes a bare name ("ttyUSB0") as a device of /dev.
    const std::string path = deviceName.starts_with('/') ? deviceName : "/dev/" + deviceName;
    return portOpenReason(examineDeviceAccess(path, std::move(systemReason)));
#endif
}
} // namespace

QtSerialPort::QtSerialPort() : m_port(std::make_unique<QSerialPort>()) {}

QtSerialPort::~QtSerialPort()
{
    close();
}

bool QtSerialPort::open(const std::string& deviceName)
{
    close();
    m_error.clear();
    m_port->setPortName(QString::fromStdString(deviceName));
    // QSerialPort opens exclusively (lock file and TIOCEXCL on POSIX, no sharing on Windows).
    if (!m_port->open(QIODevice::ReadWrite)) {
        m_error =
            openFailureReason(deviceName, m_port->error(), m_port->errorString().toStdString());
        return false;
    }
    // Only the four line parameters change; flow control and buffers stay as they are.
    const bool configured =
        m_port->setBaudRate(QSerialPort::Baud9600) && m_port->setDataBits(QSerialPort::Data8) &&
        m_port->setParity(QSerialPort::NoParity) && m_port->setStopBits(QSerialPort::OneStop);
    if (!configured) {
        m_error = "cannot set 9600 baud 8N1: " + m_port->errorString().toStdString();
        m_port->close();
        return false;
    }
    return true;
}

bool QtSerialPort::isOpen() const
{
    return m_port->isOpen();
}

bool QtSerialPort::write(std::string_view bytes)
{
    if (!m_port->isOpen())
        return false;
    const qint64 n = m_port->write(bytes.data(), static_cast<qint64>(bytes.size()));
    if (n != static_cast<qint64>(bytes.size())) {
        m_error = m_port->errorString().toStdString();
        return false;
    }
    while (m_port->bytesToWrite() > 0) {
        if (!m_port->waitForBytesWritten(kWriteTimeoutMs)) {
            m_error = "write timed out: " + m_port->errorString().toStdString();
            return false;
        }
    }
    return true;
}

int QtSerialPort::bytesWaiting()
{
    if (!m_port->isOpen())
        return 0;
    // Lets QSerialPort take what the driver holds, without blocking.
    m_port->waitForReadyRead(0);
    return static_cast<int>(m_port->bytesAvailable());
}

bool QtSerialPort::waitForBytes(int timeoutMs)
{
    if (!m_port->isOpen())
        return false;
    if (m_port->bytesAvailable() > 0)
        return true;
    return m_port->waitForReadyRead(timeoutMs);
}

std::string QtSerialPort::read(int maxBytes)
{
    const QByteArray data = m_port->read(maxBytes);
    return std::string(data.constData(), static_cast<std::size_t>(data.size()));
}

void QtSerialPort::discardInput()
{
    if (!m_port->isOpen())
        return;
    m_port->clear(QSerialPort::Input);
    m_port->readAll();
}

void QtSerialPort::close()
{
    if (!m_port->isOpen())
        return;
    while (m_port->bytesToWrite() > 0 && m_port->waitForBytesWritten(kWriteTimeoutMs)) {
    }
    m_port->flush();
    m_port->close();
}

} // namespace riveruz
