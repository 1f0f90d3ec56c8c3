/*
 * Implements the render subcommand. It builds a one-item program holding a Texte or Text2 item
 * with its type's defaults, draws it through the editor's RenderTextItem, and prints what was
 * produced. The sign geometry comes from the settings profile, so the fit report matches the
 * configured sign. addRenderCommand only records the parsed options in a shared RenderArgs, and
 * the drawing runs later, when main calls the stored action.
 */
#include "RenderCommand.h"

#include "core/editor/TextItemRendering.h"
#include "core/model/ItemDefaults.h"
#include "core/model/ItemFields.h"
#include "core/render/TexteLayout.h"
#include "core/settings/Settings.h"
#include "platform/QtPictureIo.h"
#include "platform/QtTextRasterizer.h"

#include <cstdio>

namespace riveruz::cli {

namespace {

struct RenderArgs
{
    std::string text;
    std::vector<std::string> text2;
    // Default point size. --size only accepts 8, 9, 10, 12 or 16.
    int size = 9;
    bool bold = false, italic = false, underline = false;
    std::string output;
};

int render(CliContext& ctx, const RenderArgs& a)
{
    const ProfileDocument doc = ctx.settings().load();
    const SignGeometry geometry{settingInt(doc, settingkeys::length),
                                settingInt(doc, settingkeys::height)};
    const bool text2 = !a.text2.empty();
    // CLI11's expected(1, 2) already limits the count. This check also guards calls that bypass
    // the parser.
    if (text2 && a.text2.size() > 2)
        throw CliError{"--text2 takes one or two lines.", kExitBadInput};
    if (!text2 && a.text.empty())
        throw CliError{"Give the text with --text or the lines with --text2.", kExitBadInput};

    SignProgram program;
    ProgramItem& item = program.item(0);
    item = itemWithDefaults(text2 ? itemtype::kText2 : itemtype::kTexte);
    item.dirtext = a.output;
    if (text2) {
        // The two lines are joined with CRLF: {"AB", "CD"} becomes "AB\r\nCD". A single line is
        // used as it stands.
        item.text = a.text2[0] + (a.text2.size() > 1 ? "\r\n" + a.text2[1] : std::string());
    } else {
        item.text = a.text;
        item.fontbold = a.bold;
        item.fontitalic = a.italic;
        item.fontunderline = a.underline;
        setFontSize(item, a.size);
    }
    program.count = 1;

    QtTextRasterizer rasterizer;
    // Only Texte is drawn in Arial, so only Texte checks the font face. A missing face gives a
    // warning and drawing still goes on.
    if (!text2) {
        const FaceCheck face = checkArialFace();
        if (!face.ok)
            std::fprintf(stderr, "riveruz-cli: warning: %s\n", face.message.c_str());
    }
    QtPictureIo pictures;
    // Kept to compare afterwards, because RenderTextItem may shorten item.text to fit.
    const std::string original = item.text;
    const TextRenderResult r = RenderTextItem(program, 0, geometry, rasterizer, pictures);
    if (!r.ok()) {
        std::string all;
        // All render errors are joined with single spaces into one CliError message.
        for (const auto& e : r.errors)
            all += (all.empty() ? "" : " ") + e;
        throw CliError{all, kExitBadInput};
    }
    const ProgramItem& drawn = program.item(0);
    if (text2) {
        // A Text2 bitmap has a fixed size, so nothing is measured for it.
        std::printf("bitmap: 48 x 16 dots (%s)\n", a.output.c_str());
        return kExitOk;
    }
    const FontSpec font = texteFont(drawn);
    // The width is measured on the text as drawn, that is, after any cut.
    const int width = rasterizer.textWidth(drawn.text, font);
    std::printf("text width: %d dots at %d pt\n", width, drawn.fontsize);
    std::printf("bitmap: %d x 16 dots (%s)\n", texteBitmapWidth(width), a.output.c_str());
    // Only 16 pt items get a companion bitmap, whose path is derived from dirtext.
    if (drawn.fontsize == 16)
        std::printf("companion: %s (drawn at 12 pt for 12-row display models)\n",
                    companionPath(drawn.dirtext).c_str());
    std::printf("sign: %d dots wide (length %d x height %d): %s\n", geometry.signWidthPixels(),
                geometry.signLength, geometry.styleHeight,
                r.effectChoiceEnabled ? "fits"
                                      : "wider than the sign, the item scrolls (effect 2)");
    if (drawn.text != original)
        std::printf("text cut to fit 720 dots: \"%s\"\n", drawn.text.c_str());
    return kExitOk;
}

} // namespace

void addRenderCommand(CLI::App& app, std::function<CliContext&()> context,
                      std::function<int()>& action)
{
    // The args live in a shared_ptr so they outlive this function. Both the parser's option
    // bindings and the later action use the same object.
    auto a = std::make_shared<RenderArgs>();
    CLI::App* sub = app.add_subcommand("render", "Draw the bitmap the editor draws for a text");
    auto* text = sub->add_option("--text", a->text, "A Texte text, drawn in Arial");
    auto* text2 = sub->add_option("--text2", a->text2,
                                  "One or two lines of at most 8 characters, in the 5x7 font")
                      ->expected(1, 2);
    text->excludes(text2);
    sub->add_option("--size", a->size, "Point size of a Texte text")
        ->check(CLI::IsMember({8, 9, 10, 12, 16}))
        ->excludes(text2);
    sub->add_flag("--bold", a->bold)->excludes(text2);
    sub->add_flag("--italic", a->italic)->excludes(text2);
    sub->add_flag("--underline", a->underline)->excludes(text2);
    sub->add_option("-o,--output", a->output, "The BMP file to write")->required();
    // The callback only installs the action. action is captured by reference, so the caller's
    // std::function must outlive parsing, and the action must be run after parse returns.
    sub->callback(
        [&action, context, a] { action = [context, a] { return render(context(), *a); }; });
}

} // namespace riveruz::cli
