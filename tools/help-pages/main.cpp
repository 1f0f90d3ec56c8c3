// riveruz-help-pages: renders the user guide and the questions-and-answers sheets written in
// docs/guide/<language>/ (guide.md, faq.md) into the folders the editor reads beside the
// programs: H/<LANGUAGE>/1.jpg, 2.jpg, ... and FAQ/FAQ_en.pdf, FAQ_fr.pdf, FAQ_hol.pdf.
//
// Usage: riveruz-help-pages <guide sources> <program folder>
#include "GuideBook.h"
#include "core/editor/HelpDocuments.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageWriter>
#include <cstdio>

namespace {

struct GuideLanguage
{
    const char* source;                 // folder under the guide sources
    std::vector<const char*> languages; // the language names that read this text
    const char* subtitle;
};

const std::vector<GuideLanguage> kLanguages{
    {"en", {"ENGLISH"}, "User guide"},
    {"fr", {"FRANCAIS"}, "Guide de l'utilisateur"},
    // Dutch goes by two names in the language chooser.
    {"nl", {"NEDERLANDS", "DUTCH"}, "Handleiding"},
};

bool readText(const QString& file, QString* text)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    *text = QString::fromUtf8(in.readAll());
    return true;
}

// The first heading of a Markdown text, for the PDF's title.
QString firstHeading(const QString& markdown)
{
    for (const QString& line : markdown.split('\n')) {
        if (line.startsWith(QStringLiteral("# ")))
            return line.mid(2).trimmed();
    }
    return QStringLiteral("Riveruz");
}

bool writePages(const std::vector<QImage>& pages, const QString& folder)
{
    if (!QDir().mkpath(folder))
        return false;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        QImageWriter writer(QStringLiteral("%1/%2.jpg").arg(folder).arg(i + 1), "jpg");
        writer.setQuality(88);
        writer.setOptimizedWrite(true);
        if (!writer.write(pages[i])) {
            std::fprintf(stderr, "riveruz-help-pages: %s: %s\n", qPrintable(writer.fileName()),
                         qPrintable(writer.errorString()));
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // Drawing needs no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: riveruz-help-pages <guide sources> <program folder>\n");
        return 2;
    }
    const QString sources = QString::fromLocal8Bit(argv[1]);
    const QString out = QString::fromLocal8Bit(argv[2]);
    if (!QDir().mkpath(out + "/FAQ")) {
        std::fprintf(stderr, "riveruz-help-pages: cannot make %s/FAQ\n", qPrintable(out));
        return 1;
    }
    for (const GuideLanguage& language : kLanguages) {
        const QString folder = sources + "/" + language.source;
        QString guide;
        QString faq;
        if (!readText(folder + "/guide.md", &guide) || !readText(folder + "/faq.md", &faq)) {
            std::fprintf(stderr, "riveruz-help-pages: cannot read the texts in %s\n",
                         qPrintable(folder));
            return 1;
        }
        const std::vector<QImage> pages =
            riveruz::guidePages({"Riveruz", language.subtitle, RIVERUZ_VERSION}, guide);
        for (const char* name : language.languages) {
            if (!writePages(pages, out + "/H/" + name))
                return 1;
            std::printf("riveruz-help-pages: %s: %zu pages\n", name, pages.size());
        }
        const auto faqName = riveruz::faqFileName(language.languages.front());
        const QString faqFile = out + "/FAQ/" + QString::fromStdString(faqName.value_or(""));
        if (!faqName || !riveruz::writeFaqPdf(faq, firstHeading(faq), faqFile)) {
            std::fprintf(stderr, "riveruz-help-pages: cannot write %s\n", qPrintable(faqFile));
            return 1;
        }
        std::printf("riveruz-help-pages: %s\n", qPrintable(faqFile));
    }
    return 0;
}
