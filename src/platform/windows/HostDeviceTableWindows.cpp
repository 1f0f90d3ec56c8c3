// The registry table HKEY_LOCAL_MACHINE\HARDWARE\DEVICEMAP\SERIALCOMM: one value per serial
// device, named by its kernel device ("\Device\VCP0") and holding its port name ("COM5"),
// in the order the registry enumerates them.
#include "platform/HostDeviceTable.h"

#include <QString>
#include <windows.h>

namespace riveruz {

std::optional<DeviceTable> readHostDeviceTable()
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DEVICEMAP\\SERIALCOMM", 0, KEY_READ, &key) !=
        ERROR_SUCCESS)
        return std::nullopt;
    DeviceTable table;
    for (DWORD index = 0;; ++index) {
        wchar_t name[256];
        wchar_t data[256];
        DWORD nameLength = 256;
        DWORD dataBytes = sizeof data - sizeof(wchar_t); // room for a terminating zero
        DWORD type = 0;
        const LONG status = RegEnumValueW(key, index, name, &nameLength, nullptr, &type,
                                          reinterpret_cast<BYTE*>(data), &dataBytes);
        if (status == ERROR_NO_MORE_ITEMS)
            break;
        if (status != ERROR_SUCCESS || type != REG_SZ)
            continue;
        DWORD dataLength = dataBytes / sizeof(wchar_t);
        while (dataLength > 0 && data[dataLength - 1] == L'\0')
            --dataLength;
        table.push_back(
            {QString::fromWCharArray(name, static_cast<int>(nameLength)).toStdString(),
             QString::fromWCharArray(data, static_cast<int>(dataLength)).toStdString()});
    }
    RegCloseKey(key);
    return table;
}

} // namespace riveruz
