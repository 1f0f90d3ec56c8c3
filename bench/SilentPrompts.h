// Questions and dialogs that answer No, Discard and Cancel without showing anything, for the
// benchmarks that drive the editor's windows.
#pragma once

#include "gui/editor/UserPrompts.h"

namespace riveruz::bench {

class SilentPrompts : public UserPrompts
{
public:
    bool askYesNo(QWidget*, const QString&, const QString&) override { return false; }
    SaveChoice askSaveChanges(QWidget*, const QString&, const QString&) override
    {
        return SaveChoice::Discard;
    }
    void inform(QWidget*, const QString&, const QString&) override {}
    void warn(QWidget*, const QString&, const QString&) override {}
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override
    {
        return {};
    }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override
    {
        return {};
    }
};

} // namespace riveruz::bench
