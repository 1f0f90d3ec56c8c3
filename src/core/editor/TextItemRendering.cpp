/*
 * Draws the bitmaps of the program's Texte and Text2 items and writes them through PictureIo,
 * fitting each item first. RenderTextItem handles one item and picks the path by its Font5x7 flag,
 * RePainImage sweeps the Texte items, and writeTexteCompanion writes only the companion. Fitting
 * can rewrite an item's text and its in and out modes, and the results report these changes. A
 * file that fails becomes a sentence in the errors list rather than stopping the work, so later
 * files are still written.
 */
#include "core/editor/TextItemRendering.h"

#include "core/render/DotBuffer.h"
#include "core/render/Text2Bitmap.h"
#include "core/render/TextCharacters.h"
#include "core/render/TexteLayout.h"

#include <string>

namespace riveruz {
namespace {

std::string itemName(int index)
{
    // Messages number items from 1: index 0 gives "item 1".
    return "item " + std::to_string(index + 1);
}

// Saves one bitmap; on failure returns the sentence for the user.
std::string save(PictureIo& pictures, const DotImage& image, const std::string& path,
                 BmpDepth depth, int index)
{
    // With no file name nothing is written, and the error sentence is returned.
    if (path.empty())
        return "The text of " + itemName(index) + " has no bitmap file name, so it was not drawn.";
    std::string error;
    // An empty return means success, and addError then drops it.
    if (pictures.save(image, path, depth, &error))
        return {};
    return "The text bitmap of " + itemName(index) +
           " could not be written; the previous one was kept. " + error;
}

std::string drawCompanion(const ProgramItem& item, int index, const FontSpec& itemFont,
                          TextRasterizer& rasterizer, PictureIo& pictures)
{
    // The companion is fitted again with its own font, then written at 24 bits to the path that
    // companionPath derives from dirtext.
    const FontSpec font = companionFont(itemFont);
    const FittedText fitted = fitTexteText(item.text, font, rasterizer);
    return save(pictures, drawTexteBitmap(fitted, font, rasterizer), companionPath(item.dirtext),
                BmpDepth::TwentyFourBit, index);
}

void addError(std::vector<std::string>& errors, std::string error)
{
    if (!error.empty())
        errors.push_back(std::move(error));
}

bool isTextItem(const ProgramItem& item)
{
    return item.itemtype == itemtype::kTexte || item.itemtype == itemtype::kText2;
}

void forceScrolling(ProgramItem& item)
{
    item.inmode = kScrollEffectCode;
    item.outmode = kScrollEffectCode;
}

void renderTexte(ProgramItem& item, int index, const SignGeometry& geometry,
                 TextRasterizer& rasterizer, PictureIo& pictures, TextRenderResult& result)
{
    const FontSpec font = texteFont(item);
    const FittedText fitted = fitTexteText(item.text, font, rasterizer);
    // The cut text is written back, and its length becomes the editor's limit so the editor cannot
    // grow past what fits.
    if (fitted.shortened) {
        item.text = fitted.text;
        result.textChanged = true;
        result.editorMaxLength = utf8Length(fitted.text);
    }
    // Too wide for the sign: both modes are forced to scrolling and the effect choice is locked.
    if (!fitsSign(fitted.width, geometry)) {
        forceScrolling(item);
        result.effectChoiceEnabled = false;
    }
    // The companion is written before the main bitmap, and a failure of one does not stop the
    // other.
    addError(result.errors, drawCompanion(item, index, font, rasterizer, pictures));
    addError(result.errors, save(pictures, drawTexteBitmap(fitted, font, rasterizer), item.dirtext,
                                 BmpDepth::FourBit, index));
}

void renderText2(ProgramItem& item, int index, PictureIo& pictures, TextRenderResult& result)
{
    const std::string kept = text2ItemText(item.text);
    // text2ItemText may shorten the text; a change is written back and reported so the editor can
    // show it.
    if (kept != item.text) {
        item.text = kept;
        result.textChanged = true;
    }
    DotBuffer buffer;
    drawText2(buffer, item.text);
    addError(result.errors,
             save(pictures, buffer.toImage(), item.dirtext, BmpDepth::TwentyFourBit, index));
}

} // namespace

TextRenderResult RenderTextItem(SignProgram& program, int index, const SignGeometry& geometry,
                                TextRasterizer& rasterizer, PictureIo& pictures)
{
    TextRenderResult result;
    // An index outside the program or the slot table returns the default result: not drawn and no
    // content.
    if (index < 0 || index >= program.count || index >= kSlotCount)
        return result;
    ProgramItem& item = program.item(index);
    if (!isTextItem(item)) {
        // Other item types only report whether their text is empty.
        result.hasContent = !item.text.empty();
        return result;
    }
    // The Font5x7 flag, not the item type, picks the drawing path.
    if (item.Font5x7 == 1)
        renderText2(item, index, pictures, result);
    else
        renderTexte(item, index, geometry, rasterizer, pictures, result);
    result.drawn = true;
    // Content is judged after fitting, on the text as possibly cut.
    result.hasContent = !item.text.empty();
    return result;
}

RepaintResult RePainImage(SignProgram& program, const SignGeometry& geometry,
                          TextRasterizer& rasterizer, PictureIo& pictures)
{
    RepaintResult result;
    for (int i = 0; i < program.count && i < kSlotCount; ++i) {
        ProgramItem& item = program.item(i);
        // Text2 items and Texte items with Font5x7 set to 1 are skipped.
        if (item.itemtype != itemtype::kTexte || item.Font5x7 == 1)
            continue;
        const FontSpec font = texteFont(item);
        const FittedText fitted = fitTexteText(item.text, font, rasterizer);
        if (fitted.shortened) {
            item.text = fitted.text;
            result.shortenedItems.push_back(i);
        }
        if (!fitsSign(fitted.width, geometry)) {
            forceScrolling(item);
            result.forcedScrollItems.push_back(i);
        }
        // Unlike RenderTextItem, the sweep writes a companion only at kLargePointSize.
        if (font.pointSize == kLargePointSize)
            addError(result.errors, drawCompanion(item, i, font, rasterizer, pictures));
        addError(result.errors, save(pictures, drawTexteBitmap(fitted, font, rasterizer),
                                     item.dirtext, BmpDepth::FourBit, i));
        // Counts every item handled, even when a file write failed.
        ++result.drawnCount;
    }
    return result;
}

std::string writeTexteCompanion(const SignProgram& program, int index, TextRasterizer& rasterizer,
                                PictureIo& pictures)
{
    const ProgramItem& item = program.item(index);
    // Uses the item's own Texte font and only reads the item, so neither its text nor its modes
    // change.
    return drawCompanion(item, index, texteFont(item), rasterizer, pictures);
}

} // namespace riveruz
