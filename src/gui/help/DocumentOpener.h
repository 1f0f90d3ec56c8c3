// Opens a document or a web address with the desktop's own viewer (the PDF reader, the web
// browser). Behind a function so that tests see what would be opened without a viewer.
#pragma once

#include <QUrl>
#include <functional>

namespace riveruz {

// False when the desktop has nothing that opens it.
using DocumentOpener = std::function<bool(const QUrl&)>;

DocumentOpener desktopDocumentOpener();

} // namespace riveruz
