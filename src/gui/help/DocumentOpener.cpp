/*
 * Supplies the real opener: a function that hands the address to QDesktopServices and returns its
 * success flag.
 */
#include "gui/help/DocumentOpener.h"

#include <QDesktopServices>

namespace riveruz {

DocumentOpener desktopDocumentOpener()
{
    return [](const QUrl& url) { return QDesktopServices::openUrl(url); };
}

} // namespace riveruz
