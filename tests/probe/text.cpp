/*
 * Prints the paragraphs of an Ami Pro document, one per line, first those of the body and then
 * those of the margin texts.
 */
#include "codec/errors.h"
#include "display/document/read_document.h"
#include "display/document/run_text.h"
#include "tests/probe/probe.h"

namespace glancer::probe {

void text(Arguments arguments)
{
    using namespace document;
    const Path file = arguments[0];
    require(detectFile(arguments[0]).formatCode == FormatCode::AmiPro, "this is not an Ami Pro document");
    const Document document = readDocument(file);
    const FieldValues values{.documentName = file.filename()};
    const auto print = [&](const Paragraph& paragraph) { printLine({paragraphText(paragraph, document, values)}); };

    forEachParagraph(document.body, print);
    for (const auto& [number, story] : document.marginTexts)
        forEachParagraph(story, print);
    // Comes last, so that the text of a damaged document is printed before the command fails.
    require(!document.damaged, "the document is damaged");
}

} // namespace glancer::probe
