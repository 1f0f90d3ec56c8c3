/*
 * Resolves a host name to the addresses to try, failing with a readable reason instead of an empty
 * result without explanation.
 */
#include "platform/HostResolver.h"

#include <QHostInfo>

namespace riveruz {

ResolvedHost resolveWithSystem(const std::string& host)
{
    ResolvedHost result;
    QHostAddress literal;
    // An IPv4 or IPv6 literal is returned directly with no lookup, and therefore never fails.
    if (literal.setAddress(QString::fromStdString(host))) {
        result.addresses.push_back(literal);
        return result;
    }
    const QHostInfo info = QHostInfo::fromName(QString::fromStdString(host));
    if (info.error() != QHostInfo::NoError || info.addresses().isEmpty()) {
        result.error = info.errorString().toStdString();
        // Some failures may carry no error text, so a fallback sentence keeps the error non-empty
        // whenever addresses is empty.
        if (result.error.empty())
            result.error = "the name has no address";
        return result;
    }
    for (const QHostAddress& a : info.addresses())
        result.addresses.push_back(a);
    return result;
}

} // namespace riveruz
