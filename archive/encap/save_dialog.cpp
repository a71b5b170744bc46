/*
 * Asks for the output path and encoding of a job, and writes them into it only once the user
 * accepts. The name filters are built from the offered modes in the same order, so the index of a
 * filter leads back to its mode. The proposals come from the job itself, which must name at least
 * one file.
 */
#include "archive/encap/job.h"
#include "platform/ui/application.h"
#include "platform/ui/qt_text.h"

#include <QFileDialog>
#include <algorithm>

namespace glancer::encap {

namespace {

/// Without one, Qt would abort the program.
bool hasDisplay()
{
    return !std::ranges::all_of(std::array{"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"},
                                qEnvironmentVariableIsEmpty);
}

QString filterOf(EncapsulationMode mode)
{
    return QString("%1 (*%2)").arg(encodingOf(mode).description, encodingOf(mode).extension);
}

} // namespace

DialogResult COMPLETEJOB(Job* job)
{
    // Qt allows one application object at a time, so an existing one is used as it is. A new one
    // is held out here because it must outlive the dialog.
    std::optional<ui::Application> application;
    if (!qApp) {
        if (!hasDisplay())
            return DialogResult::NoDisplay;
        application.emplace("QBencap");
    }

    const std::vector<EncapsulationMode> modes = job->offeredModes();
    QStringList filters;
    std::ranges::transform(modes, std::back_inserter(filters), filterOf);
    const QFileInfo proposed(ui::toQt(job->proposedOutput().native()));

    // An unknown filter has index -1, which is raised to 0 and so means the first mode. The list
    // is never empty, since Tar and Uuencode are offered for any number of files.
    const auto modeOf = [&](const QString& filter) { return modes[std::max<qsizetype>(filters.indexOf(filter), 0)]; };

    QFileDialog dialog(nullptr, "Save File As", proposed.absolutePath());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filterOf(job->defaultMode()));
    // Set by hand for the initial filter, because the handler below is connected only afterwards.
    dialog.setDefaultSuffix(encodingOf(job->defaultMode()).extension);
    // A name typed without an extension gets that of the encoding it will hold.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&](const QString& filter) { dialog.setDefaultSuffix(encodingOf(modeOf(filter)).extension); });
    dialog.selectFile(proposed.fileName());
    if (dialog.exec() != QDialog::Accepted)
        return DialogResult::Cancelled;

    job->output = ui::chosenFile(dialog);
    job->mode = modeOf(dialog.selectedNameFilter());
    return DialogResult::Chosen;
}

} // namespace glancer::encap
