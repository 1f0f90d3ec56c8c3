// Drawing the bitmaps of text items into their files, as operations on the program.
//
// RenderTextItem runs on every change of a Texte or Text2 item's text, size or style: the
// caller has written the editor's state into the item (storeTexteEditorState for Texte, the
// item text for Text2). It applies the layout rules to the item (cutting a text that is too
// long, forcing the scrolling effect for a text wider than the sign) and writes the files:
// - Texte: the "_12.bmp" companion (24-bit), then dirtext (4-bit, 16 colours);
// - Text2: dirtext (24-bit), from at most the first two lines of the text.
// Date, Heure and Temperature items carry no drawn text, and Animation, plain-text and
// Picture items have no text bitmap (a Picture's dirtext is the user's own file): for all of
// them nothing is drawn.
//
// RePainImage redraws the Texte items of the whole program after the sign's geometry
// changed, in program order, the pending item included: a text too wide for 720 dots is cut
// until it fits and the pass goes on, the fit against the new sign width is checked again
// (a text now wider than the sign gets effect code 2), and a size-16 item gets its
// companion.
//
// Files are written whole or not at all (PictureIo writes beside and renames): when a file
// cannot be written the item's previous bitmap stays in place and the failure is reported.
#pragma once

#include "core/model/SignGeometry.h"
#include "core/model/SignProgram.h"
#include "core/render/PictureIo.h"
#include "core/render/TextRasterizer.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace riveruz {

struct TextRenderResult
{
    bool drawn = false;      // the item is a text item and its bitmap was drawn
    bool hasContent = false; // the item's text is not empty: the page's controls are enabled
    // Texte: false when the text is wider than the sign; inmode and outmode are then 2.
    bool effectChoiceEnabled = true;
    // The item's text was shortened (Texte: too wide; Text2: more than two lines). The editor
    // shows the item's text again, without running this a second time.
    bool textChanged = false;
    // Texte: after a cut, the number of characters the editor may hold until a change that
    // fits; nullopt means no limit.
    std::optional<std::size_t> editorMaxLength;
    std::vector<std::string> errors; // sentences for the user; empty when every file was written

    bool ok() const { return errors.empty(); }
};

TextRenderResult RenderTextItem(SignProgram& program, int index, const SignGeometry& geometry,
                                TextRasterizer& rasterizer, PictureIo& pictures);

struct RepaintResult
{
    int drawnCount = 0;
    std::vector<int> shortenedItems;    // indices whose text was cut to fit 720 dots
    std::vector<int> forcedScrollItems; // indices now wider than the sign: effect code 2
    std::vector<std::string> errors;

    bool ok() const { return errors.empty(); }
};

RepaintResult RePainImage(SignProgram& program, const SignGeometry& geometry,
                          TextRasterizer& rasterizer, PictureIo& pictures);

// Writes the "_12.bmp" companion of the Texte item at index from its text; used when a
// program file is loaded. Returns an empty string on success, else a sentence for the user.
std::string writeTexteCompanion(const SignProgram& program, int index, TextRasterizer& rasterizer,
                                PictureIo& pictures);

} // namespace riveruz
