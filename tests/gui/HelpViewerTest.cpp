// The guide viewer, the page view, the questions-and-answers button and the about box, on
// real widgets offscreen, reached from the main window as the user reaches them. Guides are
// made of real JPEG pictures, each page painted in its own shade so that what a picture
// shows can be told from its pixels.
#include "gui/help/THELP.h"
#include "gui/help/Tquorbit.h"
#include "gui/help/Tscre.h"
#include "gui/language/LanguageController.h"
#include "support/qt/EditorWindowFixture.h"
#include "support/qt/LookCheck.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QtTest>

using namespace riveruz;
using riveruz::test::EditorWindow;

namespace {

// The shade page n is painted in.
QColor shadeOf(int page)
{
    // Page n gets red 20n and green 255-20n, with blue fixed: page 1 is (20,235,128) and page 12
    // is (240,15,128). Each page differs from the next by 20 in both red and green.
    return QColor(20 * page, 255 - 20 * page, 128);
}

void writePage(const QString& file, int page)
{
    // The page number is drawn at the centre, so a corner pixel such as (10,10) keeps the plain
    // shade. Quality 95 keeps the JPEG colours close to it.
    QImage image(305, 457, QImage::Format_RGB32);
    image.fill(shadeOf(page));
    QPainter p(&image);
    p.setPen(Qt::black);
    QFont font = p.font();
    font.setPixelSize(120);
    p.setFont(font);
    p.drawText(image.rect(), Qt::AlignCenter, QString::number(page));
    p.end();
    QVERIFY(image.save(file, "JPG", 95));
}

// H/<language>/ with the given page numbers as pictures.
void makeGuide(const EditorWindow& w, const QString& language, const QList<int>& pages)
{
    // Guides live in the fixture folder under H/<language>/<n>.jpg.
    const QString folder =
        QString::fromStdString((w.folder.path() / "H").string()) + "/" + language;
    QVERIFY(QDir().mkpath(folder));
    for (const int n : pages)
        writePage(folder + QString("/%1.jpg").arg(n), n);
}

// Returns 1 to count; a count of 0 or less gives an empty list.
QList<int> upTo(int count)
{
    QList<int> pages;
    for (int n = 1; n <= count; ++n)
        pages << n;
    return pages;
}

// The page a picture shows, told by its shade; 0 for a blank picture.
int pageShown(const QLabel* picture)
{
    if (picture->pixmap().isNull())
        return 0;
    // The JPEG colour is read from a corner, away from the drawn number.
    const QColor c = picture->pixmap().toImage().pixelColor(10, 10);
    for (int n = 1; n <= 12; ++n) {
        const QColor want = shadeOf(n);
        // Blue is the same for every page, so only red and green are compared. With steps of 20
        // and a tolerance under 8, at most one page can match.
        if (std::abs(c.red() - want.red()) < 8 && std::abs(c.green() - want.green()) < 8)
            return n;
    }
    // -1 marks a picture that is present but matches no page from 1 to 12.
    return -1;
}

// Left and right are the two pages shown side by side; next and previous turn them.
struct Viewer
{
    THELP* help;
    QLabel* left;
    QLabel* right;
    QAbstractButton* next;
    QAbstractButton* previous;
};

Viewer openGuide(EditorWindow& w, const char* language)
{
    // The language is stored before btn13 opens the viewer, and it chooses which H/<language>
    // folder is read.
    w.settings.writeText("Language", "Language", language);
    w.click("btn13");
    auto* help = w.find<THELP>("HELP");
    return {help, help->findChild<QLabel*>("Image1"), help->findChild<QLabel*>("Image2"),
            help->findChild<QAbstractButton*>("Button1"),
            help->findChild<QAbstractButton*>("Button2")};
}

QString projectVersion()
{
    // RIVERUZ_SOURCE_DIR is a string literal joined to the file name at compile time.
    QFile cmake(QStringLiteral(RIVERUZ_SOURCE_DIR "/CMakeLists.txt"));
    if (!cmake.open(QIODevice::ReadOnly))
        return {};
    // "project(Riveruz VERSION 1.2.3" gives "1.2.3". No match gives an empty capture, as does a
    // file that cannot be read.
    const auto match = QRegularExpression(R"(project\(Riveruz VERSION ([0-9.]+))")
                           .match(QString::fromUtf8(cmake.readAll()));
    return match.captured(1);
}

} // namespace

class HelpViewerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tenPagesTurnOnePageAtATimeAndWrap()
    {
        EditorWindow w;
        makeGuide(w, "ENGLISH", upTo(10));
        const Viewer v = openGuide(w, "ENGLISH");
        QVERIFY(QTest::qWaitForWindowExposed(v.help));
        const auto expect = [&](int page) {
            QCOMPARE(v.help->property("page").toInt(), page);
            QCOMPARE(v.help->property("count").toInt(), 10);
            QCOMPARE(pageShown(v.left), page);
            QCOMPARE(pageShown(v.right), page + 1);
        };
        expect(1);
        QVERIFY(v.next->isEnabled() && v.previous->isEnabled());
        // Next moves one page at a time: after 8 presses the pair is 9 and 10, the last pair for
        // 10 pages.
        for (int press = 1; press <= 8; ++press) {
            QTest::mouseClick(v.next, Qt::LeftButton);
            expect(1 + press);
        }
        // Turning past the last pair goes back to 1, and turning back from 1 goes to 9.
        QTest::mouseClick(v.next, Qt::LeftButton);
        expect(1);
        QTest::mouseClick(v.previous, Qt::LeftButton);
        expect(9);
        QTest::mouseClick(v.previous, Qt::LeftButton);
        expect(8);
        // Shown again, the guide opens at its first pages.
        v.help->findChild<QAbstractButton*>("RzButton1")->click();
        QVERIFY(!v.help->isVisible());
        // The guide is reopened from the menu entry rather than btn13.
        w.trigger("N5");
        expect(1);
        QVERIFY(v.help->findChild<QLabel*>("lblNote")->text().isEmpty());
        QVERIFY(w.prompts->messages.isEmpty());
    }

    void aClickedPageOpensAtFullHeight()
    {
        EditorWindow w;
        makeGuide(w, "ENGLISH", upTo(6));
        const Viewer v = openGuide(w, "ENGLISH");
        // Three presses from pages 1 and 2 leave 4 on the left and 5 on the right.
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(v.next, Qt::LeftButton);
        QCOMPARE(pageShown(v.left), 4);
        QTest::mouseClick(v.right, Qt::LeftButton);
        auto* view = w.find<Tscre>("scre");
        QVERIFY(QTest::qWaitForWindowExposed(view));
        QVERIFY(view->pageFile().endsWith("/H/ENGLISH/5.jpg"));
        const QRect screen = view->screen()->availableGeometry();
        // The page view fills the screen's full available height and stands against its right
        // edge.
        QCOMPARE(view->geometry().top(), screen.top());
        QCOMPARE(view->geometry().height(), screen.height());
        QCOMPARE(view->geometry().right(), screen.right());
        QCOMPARE(pageShown(view->findChild<QLabel*>("Image1")), 5);
        QTest::mouseClick(view, Qt::LeftButton);
        QVERIFY(!view->isVisible());
        QTest::mouseClick(v.left, Qt::LeftButton);
        QVERIFY(view->pageFile().endsWith("/H/ENGLISH/4.jpg"));
    }

    // Guides that cannot be paged through whole show what they have, blanks for the rest, no
    // paging, and a line saying why; never an error half-way through a turn.
    void brokenGuidesShowBlanksAndDoNotTurn_data()
    {
        QTest::addColumn<QList<int>>("pages");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("right");
        QTest::addColumn<QString>("note");
        // Every row disables both turn buttons. A missing page shows blank (0), and a note names
        // the reason.
        QTest::newRow("one page") << QList<int>{1} << 1 << 0 << "";
        QTest::newRow("gap") << QList<int>{1, 2, 4} << 1 << 2 << "page 3 is missing";
        QTest::newRow("no first page") << QList<int>{2, 3} << 0 << 2 << "page 1 is missing";
        QTest::newRow("no pages") << QList<int>{} << 0 << 0 << "There is no guide in ENGLISH";
    }
    void brokenGuidesShowBlanksAndDoNotTurn()
    {
        QFETCH(QList<int>, pages);
        QFETCH(int, left);
        QFETCH(int, right);
        QFETCH(QString, note);
        EditorWindow w;
        makeGuide(w, "ENGLISH", pages);
        const Viewer v = openGuide(w, "ENGLISH");
        QCOMPARE(pageShown(v.left), left);
        QCOMPARE(pageShown(v.right), right);
        QVERIFY(!v.next->isEnabled());
        QVERIFY(!v.previous->isEnabled());
        const QString shown = v.help->findChild<QLabel*>("lblNote")->text();
        QVERIFY2(note.isEmpty() ? shown.isEmpty() : shown.contains(note), qPrintable(shown));
        // Problems show only in the note line, never in a message box.
        QVERIFY(w.prompts->messages.isEmpty());
    }

    void aPageThatCannotBeReadIsBlankAndNamed()
    {
        EditorWindow w;
        makeGuide(w, "ENGLISH", upTo(3));
        // Page 2 is replaced by text that is not a picture, so it cannot be read.
        QFile broken(QString::fromStdString((w.folder.path() / "H/ENGLISH/2.jpg").string()));
        QVERIFY(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
        broken.write("not a picture");
        broken.close();
        const Viewer v = openGuide(w, "ENGLISH");
        QCOMPARE(pageShown(v.left), 1);
        QCOMPARE(pageShown(v.right), 0);
        QVERIFY(v.help->findChild<QLabel*>("lblNote")->text().contains("2.jpg"));
        // Unlike the guides with missing pages, paging still works: the next pair is 2 (blank) and
        // 3.
        QTest::mouseClick(v.next, Qt::LeftButton);
        QCOMPARE(pageShown(v.right), 3);
    }

    void theStoredLanguageChoosesTheGuide()
    {
        EditorWindow w;
        makeGuide(w, "ENGLISH", upTo(4));
        // The German pictures are painted in the shades of pages 7 to 9 and renamed to 1 to 3, so
        // German page 1 reads as 7 and cannot be taken for English page 1.
        makeGuide(w, "GERMAN", {7, 8, 9}); // three pages, painted unlike the English ones
        QDir().rename(QString::fromStdString((w.folder.path() / "H/GERMAN/7.jpg").string()),
                      QString::fromStdString((w.folder.path() / "H/GERMAN/1.jpg").string()));
        QDir().rename(QString::fromStdString((w.folder.path() / "H/GERMAN/8.jpg").string()),
                      QString::fromStdString((w.folder.path() / "H/GERMAN/2.jpg").string()));
        QDir().rename(QString::fromStdString((w.folder.path() / "H/GERMAN/9.jpg").string()),
                      QString::fromStdString((w.folder.path() / "H/GERMAN/3.jpg").string()));
        Viewer v = openGuide(w, "GERMAN");
        QCOMPARE(v.help->property("count").toInt(), 3);
        QCOMPARE(pageShown(v.left), 7);
        v.help->close();
        // No guide in the stored language: it says so and shows the English one.
        v = openGuide(w, "Chinese");
        // Chinese has no guide, so the four English pages are shown and can be turned.
        QCOMPARE(v.help->property("count").toInt(), 4);
        QCOMPARE(pageShown(v.left), 1);
        QVERIFY(v.next->isEnabled());
        QVERIFY(
            v.help->findChild<QLabel*>("lblNote")->text().contains("There is no guide in Chinese"));
    }

    void theQuestionsOpenInTheStoredLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("file");
        QTest::newRow("French") << "FRANCAIS"
                                << "FAQ_fr.pdf";
        QTest::newRow("English") << "ENGLISH"
                                 << "FAQ_en.pdf";
        QTest::newRow("Dutch") << "NEDERLANDS"
                               << "FAQ_hol.pdf";
    }
    void theQuestionsOpenInTheStoredLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, file);
        EditorWindow w;
        const QString faq = QString::fromStdString((w.folder.path() / "FAQ").string());
        QVERIFY(QDir().mkpath(faq));
        for (const char* name : {"FAQ_fr.pdf", "FAQ_en.pdf", "FAQ_hol.pdf"})
            QFile(faq + "/" + name).open(QIODevice::WriteOnly);
        w.settings.writeText("Language", "Language", language.toStdString());
        w.click("btn14");
        QCOMPARE(w.opened.size(), 1);
        // w.opened records what the window asked to open, in place of opening it.
        QCOMPARE(w.opened.front(), QUrl::fromLocalFile(faq + "/" + file));
        QVERIFY(w.prompts->messages.isEmpty());
        QVERIFY(w.prompts->questions.isEmpty());
    }

    // A language without a sheet says so and offers the English one; nothing opens unless the
    // operator says yes.
    void aLanguageWithoutQuestionsSaysSo()
    {
        EditorWindow w;
        const QString faq = QString::fromStdString((w.folder.path() / "FAQ").string());
        w.settings.writeText("Language", "Language", "SPANISH");
        w.click("btn14"); // no FAQ folder at all
        QVERIFY(w.opened.isEmpty());
        QCOMPARE(w.prompts->warnings.size(), 1);
        QVERIFY(w.prompts->warnings.front().contains("SPANISH"));

        QVERIFY(QDir().mkpath(faq));
        QFile(faq + "/FAQ_en.pdf").open(QIODevice::WriteOnly);
        // With no Yes queued, the English offer is answered No.
        w.click("btn14"); // answered No
        QVERIFY(w.opened.isEmpty());
        QCOMPARE(w.prompts->questions.size(), 1);
        QVERIFY(w.prompts->questions.front().contains("SPANISH"));
        // A queued Yes accepts the English sheet on the next click.
        w.prompts->yesNo.push_back(true);
        w.click("btn14");
        QCOMPARE(w.opened, QList<QUrl>{QUrl::fromLocalFile(faq + "/FAQ_en.pdf")});

        // Nothing on this computer opens PDF files: it says so.
        w.settings.writeText("Language", "Language", "ENGLISH");
        // openerWorks false makes opening fail, as when no program opens PDF files.
        w.openerWorks = false;
        w.click("btn14");
        QCOMPARE(w.prompts->warnings.size(), 2);
        QVERIFY(w.prompts->warnings.back().contains("PDF viewer"));
    }

    void theAboutBoxShowsTheVersion()
    {
        EditorWindow w;
        w.trigger("QUORBIT1");
        auto* about = w.find<Tquorbit>("quorbit");
        QVERIFY(QTest::qWaitForWindowExposed(about));
        const QString version = projectVersion();
        QVERIFY(!version.isEmpty());
        QCOMPARE(Tquorbit::version(), version);
        QVERIFY(about->findChild<QLabel*>("Version")->text().contains(version));
        QVERIFY(!about->findChild<QLabel*>("ProgramIcon")->pixmap().isNull());
        QVERIFY(about->findChild<QLabel*>("Comments")->text().contains("licence"));
        // The link's signal is emitted directly; the URL must reach w.opened unchanged.
        Q_EMIT about->findChild<QLabel*>("lblLink")->linkActivated("https://riveruz.org/");
        QCOMPARE(w.opened, QList<QUrl>{QUrl("https://riveruz.org/")});
        QTest::mouseClick(about->findChild<QAbstractButton*>("Button1"), Qt::LeftButton);
        QVERIFY(!about->isVisible());
        // A second menu entry shows the same about box again.
        w.trigger("QUORBIT12");
        QVERIFY(about->isVisible());

        // A language file translates the texts around the version, never the version itself,
        // nor the pages and page numbers of the guide.
        const auto languages = w.folder.path() / "language";
        std::filesystem::create_directories(languages);
        std::filesystem::copy_file(std::filesystem::path(RIVERUZ_SOURCE_DIR) /
                                       "assets/language/FRANCAIS.ini",
                                   languages / "FRANCAIS.ini");
        makeGuide(w, "FRANCAIS", upTo(4));
        const Viewer v = openGuide(w, "FRANCAIS");
        // The language is switched while the viewer and the about box exist, so their texts must
        // change in place.
        w.window->languages().chooseLanguage("FRANCAIS");
        QCOMPARE(about->windowTitle(), QString("À propos de Riveruz"));
        QVERIFY(about->findChild<QLabel*>("Version")->text().contains(version));
        QCOMPARE(about->findChild<QLabel*>("ProductName")->text(), QString("Riveruz"));
        QCOMPARE(pageShown(v.left), 1);
        QCOMPARE(pageShown(v.right), 2);
        QVERIFY(v.help->findChild<QLabel*>("lblPages")->text().contains("/ 4"));
    }

    // As the user sees them, with the guide the build renders when it is there
    // (docs/help-viewer.png comes from this, with RIVERUZ_SCREENSHOT_DIR set).
    void look()
    {
        EditorWindow w;
        // Guide pages found next to the built program are copied; otherwise a made guide of four
        // pages is used.
        const QString built = QCoreApplication::applicationDirPath() + "/../bin/H/ENGLISH";
        if (QDir(built).exists()) {
            const QString own = QString::fromStdString((w.folder.path() / "H/ENGLISH").string());
            QDir().mkpath(own);
            for (const QString& f : QDir(built).entryList({"*.jpg"}))
                QFile::copy(built + "/" + f, own + "/" + f);
        } else {
            makeGuide(w, "ENGLISH", upTo(4));
        }
        const Viewer v = openGuide(w, "ENGLISH");
        QVERIFY(QTest::qWaitForWindowExposed(v.help));
        QVERIFY(test::saveShot(v.help, "help-viewer"));
        QStringList problems = test::lookProblems(v.help);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("; ")));
        QTest::mouseClick(v.next, Qt::LeftButton);
        QTest::mouseClick(v.next, Qt::LeftButton);
        QVERIFY(test::saveShot(v.help, "help-viewer-pages-3-4"));
        QTest::mouseClick(v.left, Qt::LeftButton);
        auto* view = w.find<Tscre>("scre");
        QVERIFY(QTest::qWaitForWindowExposed(view));
        QVERIFY(test::saveShot(view, "help-page-view"));
        view->close();
        v.help->close();

        // Opening for SPANISH stores that language. With the whole H folder then removed, opening
        // again with btn13 shows the state with no guide at all, not even the English one.
        const Viewer none = openGuide(w, "SPANISH");
        QDir(QString::fromStdString((w.folder.path() / "H").string())).removeRecursively();
        none.help->close();
        w.click("btn13");
        QVERIFY(test::saveShot(none.help, "help-viewer-no-guide"));
        problems = test::lookProblems(none.help);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("; ")));
        none.help->close();

        w.trigger("QUORBIT1");
        auto* about = w.find<Tquorbit>("quorbit");
        QVERIFY(QTest::qWaitForWindowExposed(about));
        QVERIFY(test::saveShot(about, "about"));
        problems = test::lookProblems(about);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("; ")));
    }
};

QTEST_MAIN(HelpViewerTest)
#include "HelpViewerTest.moc"
