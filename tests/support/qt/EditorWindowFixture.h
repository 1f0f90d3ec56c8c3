// The editor's main window on real widgets, offscreen, over a fresh program folder, with its
// questions and file dialogs answered from a script. Controls are found by objectName.
#pragma once

#include "core/editor/SessionSettings.h"
#include "gui/Ttpform.h"
#include "gui/editor/TfiletypeForm.h"
#include "gui/editor/UserPrompts.h"
#include "support/TempDir.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <deque>
#include <map>
#include <memory>

namespace riveruz::test {

// Answers questions and dialogs in the order queued; records what was shown. With nothing
// queued a question is answered No / Cancel and a dialog is cancelled.
class ScriptedPrompts : public UserPrompts
{
public:
    std::deque<bool> yesNo;
    std::deque<SaveChoice> saveChoices;
    std::deque<QString> openNames;
    std::deque<QString> saveNames;
    QStringList questions; // texts of every question, in order
    QStringList messages;  // texts of every message box (inform and warn)
    QStringList warnings;  // texts of the warnings alone
    QStringList dialogFolders;
    QStringList dialogFilters;

    bool askYesNo(QWidget*, const QString&, const QString& text) override
    {
        questions << text;
        return take(yesNo, false);
    }
    SaveChoice askSaveChanges(QWidget*, const QString&, const QString& text) override
    {
        questions << text;
        return take(saveChoices, SaveChoice::Cancel);
    }
    void inform(QWidget*, const QString&, const QString& text) override { messages << text; }
    void warn(QWidget*, const QString&, const QString& text) override
    {
        messages << text;
        warnings << text;
    }
    QString openFileName(QWidget*, const QString&, const QString& folder,
                         const QString& filter) override
    {
        dialogFolders << folder;
        dialogFilters << filter;
        return take(openNames, QString());
    }
    QString saveFileName(QWidget*, const QString&, const QString& folder,
                         const QString& filter) override
    {
        dialogFolders << folder;
        dialogFilters << filter;
        return take(saveNames, QString());
    }

private:
    template <class T> static T take(std::deque<T>& queue, T fallback)
    {
        if (queue.empty())
            return fallback;
        T value = queue.front();
        queue.pop_front();
        return value;
    }
};

struct EditorWindow
{
    TempDir folder;
    Settings settings{folder.path() / "ziviroda.ini"};
    EditorSession session;
    std::shared_ptr<ScriptedPrompts> prompts = std::make_shared<ScriptedPrompts>();
    std::unique_ptr<Ttpform> window;
    // What the window asked the desktop to open (documents, web addresses), and whether the
    // desktop could.
    QList<QUrl> opened;
    bool openerWorks = true;

    explicit EditorWindow(bool showIt = true)
    {
        session.programFolder = folder.path();
        loadSessionSettings(session, settings);
        MainWindowServices services;
        services.prompts = prompts;
        services.knownTargets = [this](std::string* error) {
            return knownTargets(settings, error);
        };
        services.openDocument = [this](const QUrl& url) {
            opened << url;
            return openerWorks;
        };
        window = std::make_unique<Ttpform>(session, services);
        if (showIt) {
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        }
    }

    template <class T = QWidget> T* find(const char* name) const
    {
        T* w = window->findChild<T*>(name);
        if (!w)
            qWarning("no control named %s", name);
        return w;
    }
    void click(const char* name) const
    {
        QTest::mouseClick(find<QAbstractButton>(name), Qt::LeftButton);
    }
    void trigger(const char* name) const { find<QAction>(name)->trigger(); }
    SignProgram& program() { return session.program; }
    QListWidget* list() const { return find<QListWidget>("listview2"); }
    QStringList lines() const
    {
        QStringList out;
        for (int i = 0; i < list()->count(); ++i)
            out << list()->item(i)->text();
        return out;
    }
    // Clicks a line of the program list as the user does.
    void chooseLine(int row) const
    {
        QListWidget* l = list();
        const QRect r = l->visualItemRect(l->item(row));
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, r.center());
    }
    void chooseListRow(const char* listName, int row) const
    {
        auto* l = find<QListWidget>(listName);
        l->scrollToItem(l->item(row));
        const QRect r = l->visualItemRect(l->item(row));
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, r.center());
    }
    // START, then n committed items made with the type button (btn2 by default).
    void commitItems(int n, const char* button = "btn2") const
    {
        for (int i = 0; i < n; ++i) {
            click(button);
            click("OK");
        }
    }
    TfiletypeForm* chooser() const { return find<TfiletypeForm>("filetypeForm"); }

    // Answers the modal dialogs of a send as they open: for each form name the buttons to
    // click, comma-separated ("" closes the dialog as the close box does). Records the forms
    // seen, in order.
    QStringList modalsSeen;
    std::map<QString, QString> modalAnswers;
    QTimer modalTimer;
    void answerModals(std::map<QString, QString> answers)
    {
        modalAnswers = std::move(answers);
        modalTimer.setInterval(10);
        QObject::connect(&modalTimer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible())
                return;
            const auto it = modalAnswers.find(modal->objectName());
            if (it == modalAnswers.end())
                return;
            modalsSeen << modal->objectName();
            if (it->second.isEmpty())
                modal->close();
            for (const QString& button : it->second.split(',', Qt::SkipEmptyParts))
                modal->findChild<QAbstractButton*>(button)->click();
        });
        modalTimer.start();
    }
    void knowSigns(const std::vector<std::string>& addresses)
    {
        settings.writeInt("signs", "count", static_cast<int>(addresses.size()));
        for (std::size_t i = 0; i < addresses.size(); ++i) {
            const std::string n = std::to_string(i + 1);
            settings.writeText("signs", "address" + n, addresses[i]);
            settings.writeInt("signs", "height" + n, 0);
        }
    }
};

} // namespace riveruz::test
