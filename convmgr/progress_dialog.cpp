/*
 * Shows the names and formats of a conversion, runs the work handed to it and reports how it
 * ended. run passes the work a callback into receive, where engine messages and button presses
 * meet, since unhandled turns presses into command messages. Cancel and Skip record the user's
 * choice and abort the translation through the Manager; run then returns that choice.
 */
#include "convmgr/progress_dialog.h"

#include "include/mrifcnvt.h"
#include "include/qbres.h"

#include <QLabel>
#include <QProgressBar>

namespace glancer::convmgr {

using namespace qbres::conversion;

ProgressDialog::ProgressDialog(const ui::Resources& resources, const ConvertRequest& request,
                               const Description& description)
    : Dialog(resources, description.isPicture ? PictureDialog : DocumentDialog, request.ownerWindow)
    , m_resources(resources)
    , m_hook(request.flags & qbcm::HasHook ? request.hook : nullptr)
    , m_isPicture(description.isPicture)
{
    std::string target = description.targetName;
    if (request.temporaryTarget)
        target += " (" + resources.text(TemporaryFile) + ")";
    const std::pair<int, std::string> texts[] = {{SourceNameLabel, description.sourceName},
                                                 {SourceFormatLabel, description.sourceFormat},
                                                 {TargetNameLabel, target},
                                                 {TargetFormatLabel, description.targetFormat}};
    for (const auto& [id, text] : texts)
        setControlText(id, ui::toQt(text));
    if (auto* bar = control<QProgressBar>(ProgressBar))
        bar->setTextVisible(false);
    // The fixed size keeps the layout steady when animate clears the label, and gives later frames
    // their size.
    if (auto* animation = control<QLabel>(AnimationPicture))
        animation->setFixedSize(animation->sizeHint());
    showPercentage(0);
    setWindowModality(Qt::WindowModal);
}

ConvertStatus ProgressDialog::run(const Work& work)
{
    show();
    // Lets the window be painted before the work starts.
    pumpMessages();
    const bool succeeded = work([this](const Message& message) { receive(message); });
    hide();
    // The user's choice wins even if the work succeeded before the abort took hold.
    return m_usersChoice.value_or(succeeded ? ConvertStatus::Succeeded : ConvertStatus::Failed);
}

intptr_t ProgressDialog::receive(const Message& message)
{
    // The hook sees each message first, and a nonzero answer keeps it from the dialog, Cancel and
    // Skip included.
    if (m_hook && m_hook(this, message.id, message.wParam, message.lParam))
        return 0;
    // Progress comes in the high word of lParam: 0x00320000 gives 50, and values above allDone are
    // held to it. For a picture the number is ignored, and the message just moves the animation
    // on.
    if (message.id == qbcm::commandMessage && message.wParam == ui::IDCANCEL)
        stop(ConvertStatus::Cancelled);
    else if (message.id == qbcm::commandMessage && message.wParam == SkipButton)
        stop(ConvertStatus::Skipped);
    else if (m_isPicture && (message.id == QBCM_PROGRESS || message.id == registerMessage(mrifcnvt::statusMessage)))
        animate();
    else if (message.id == QBCM_PROGRESS)
        showPercentage(std::min<int>(uint16_t(message.lParam >> 16), allDone));
    return 0;
}

void ProgressDialog::unhandled(int id, ui::Notice)
{
    receive({.id = qbcm::commandMessage, .wParam = uintptr_t(id)});
}

void ProgressDialog::stop(ConvertStatus status)
{
    m_usersChoice = status;
    Manager::instance().abort();
}

void ProgressDialog::showPercentage(int percentage)
{
    // From 98 on the bar is drawn full, while the label still shows the real figure.
    constexpr int nearlyDone = 98;
    setControlText(ProgressLabel, m_resources.format(ProgressText, percentage));
    if (auto* bar = control<QProgressBar>(ProgressBar))
        bar->setValue(percentage >= nearlyDone ? bar->maximum() : percentage);
}

/// Each frame stands for two steps, and a blank one follows it.
void ProgressDialog::animate()
{
    constexpr int stepsPerFrame = 3;
    m_animationStep = (m_animationStep + 1) % (frameCount * stepsPerFrame);
    auto* picture = control<QLabel>(AnimationPicture);
    if (!picture)
        return;
    // With three steps to a frame, steps 0 and 1 show frame 0, step 2 is blank, and step 3 brings
    // frame 1.
    if ((m_animationStep + 1) % stepsPerFrame == 0)
        picture->clear();
    else
        picture->setPixmap(m_resources.icon(FirstFrameIcon + m_animationStep / stepsPerFrame)
                               .pixmap(picture->size(), devicePixelRatio()));
}

} // namespace glancer::convmgr
