// What the conversion manager shows while it works.

#include "viewer/resources/topics.h"

namespace glancer::resources {

using namespace conversion;

namespace {

// The two labels start without text and are found by their identifiers, which is why each box
// needs its own pair.
ui::Element documentBox(std::string title, int nameLabel, int formatLabel)
{
    return group(std::move(title), {label(nameLabel).width(32), label(formatLabel)}).with(Grows);
}

} // namespace

void addConversionResources(ResourceTable& table)
{
    // The doubled percent sign prints as one: 45 gives "Progress (45%)".
    table.strings.insert({{ProgressText, "Progress (%d%%)"}, {TemporaryFile, "Temporary File"}});

    table.icons[ConversionIcon] = ":/qbres/icons/glancer.svg";
    // Identifiers count from 0 and file names from 1, so FirstFrameIcon + 0 is converting1.svg.
    // The identifiers from FirstFrameIcon up to frameCount - 1 further on must stay free for the
    // frames.
    for (int frame = 0; frame < frameCount; ++frame)
        table.icons[FirstFrameIcon + frame] = ":/qbres/icons/converting" + std::to_string(frame + 1) + ".svg";

    const std::string caption = "Glancer Document Conversion";
    const ui::Element heading = label("Glancer is performing the following document conversion:");
    const ui::Element source = documentBox(" Source Document", SourceNameLabel, SourceFormatLabel);
    const ui::Element target = documentBox(" Target Document", TargetNameLabel, TargetFormatLabel);
    table.dialogs[DocumentDialog] = {caption,
                                     column({heading, source, target, label(ProgressLabel), progress(ProgressBar)})};
    // Uses the same heading and boxes as the document dialog, so a change to them shows in both.
    // Cancel and Skip start hidden.
    table.dialogs[PictureDialog] = {
        caption,
        column({
            row({picture(0, ConversionIcon).height(2), heading, stretch()}),
            row({source, column({stretch(), picture(AnimationPicture, FirstFrameIcon).height(2), stretch()}), target}),
            buttons({button(ui::IDCANCEL, "&Cancel").with(Hidden), button(SkipButton, "&Skip").with(Hidden)}),
        })};
}

} // namespace glancer::resources
