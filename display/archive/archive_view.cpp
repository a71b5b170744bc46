/*
 * Shows the members of an archive as a flat table and views or saves the current one. The
 * constructor reads the archive, reports trouble to the host and, unless the file was refused,
 * sets the model and the first current row. Double click, Return, Enter and the host's command all
 * meet in uncompress(), which chooses by the host's options and turns a FormatError into a warning
 * box. Rows are never sorted, so a row number is also the index that Archive expects.
 */
#include "display/archive/archive_view.h"

#include "codec/errors.h"
#include "include/qbres.h"
#include "platform/ui/message_box.h"

#include <QDateTime>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>

namespace glancer::display {

namespace {

enum Column { NameColumn, SizeColumn, DateColumn, ColumnCount };

QString sizeText(const ArchiveMember& member)
{
    // A folder's size stays blank, while an empty file shows 0.
    if (member.isFolder())
        return {};
    return QLocale().toString(qlonglong(member.size));
}

/// Empty for a date that is unknown or impossible.
QString dateText(const ArchiveMember& member)
{
    if (!member.modified)
        return {};
    const std::tm& time = *member.modified;
    const QDate day(1900 + time.tm_year, time.tm_mon + 1, time.tm_mday);
    // The time is already local. Calling it UTC keeps Qt from applying zone rules, under which an
    // hour skipped by summer time would be invalid. An impossible date makes toString return an
    // empty text.
    return QDateTime(day, QTime(time.tm_hour, time.tm_min), Qt::UTC).toString("yyyy-MM-dd  HH:mm");
}

// Holds a span, not a copy: the members must stay in place while the table is read. They live in
// the view's m_archive, which is not changed after the constructor.
class MemberTable final : public QAbstractTableModel {
public:
    MemberTable(std::span<const ArchiveMember> members, const ui::Resources& resources, QObject* parent)
        : QAbstractTableModel(parent)
        , m_members(members)
        , m_resources(resources)
    {
    }

    // Only the invisible root has rows; a count for a valid parent would give each member children
    // in the tree view.
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : int(m_members.size()); }
    int columnCount(const QModelIndex&) const override { return ColumnCount; }

    QVariant headerData(int column, Qt::Orientation, int role) const override
    {
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignVCenter | (column == NameColumn ? Qt::AlignLeft : Qt::AlignRight));
        // The headings must be numbered in the resources in the same order as Column.
        return role == Qt::DisplayRole ? m_resources.string(qbres::FirstMemberHeading + column) : QVariant();
    }

    QVariant data(const QModelIndex& cell, int role) const override
    {
        const ArchiveMember& member = m_members[cell.row()];
        const int column = cell.column();
        switch (role) {
        case Qt::DisplayRole:
            // simplified() turns a line feed into a blank and joins runs of blanks, so a name
            // cannot break its row.
            return column == NameColumn   ? ui::toQt(member.name).simplified()
                   : column == SizeColumn ? sizeText(member)
                                          : dateText(member);
        case Qt::DecorationRole:
            return column == NameColumn ? QVariant(member.isFolder() ? m_folderIcon : m_fileIcon) : QVariant();
        case Qt::TextAlignmentRole:
            return headerData(column, Qt::Horizontal, role);
        }
        return {};
    }

private:
    std::span<const ArchiveMember> m_members;
    ui::Resources m_resources;
    QIcon m_fileIcon = QFileIconProvider().icon(QFileIconProvider::File);
    QIcon m_folderIcon = QFileIconProvider().icon(QFileIconProvider::Folder);
};

// The guard restores the cursor on a throw too, so a warning box does not appear under the wait
// cursor.
template <typename Work>
auto withWaitCursor(const Work& work)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const QScopeGuard restore(QGuiApplication::restoreOverrideCursor);
    return work();
}

} // namespace

ArchiveView::ArchiveView(ViewHost& host, const Source& source)
    : m_host(host)
{
    setFrameShape(NoFrame);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setAlternatingRowColors(true);
    setTextElideMode(Qt::ElideMiddle);
    try {
        m_archive.emplace(source);
    } catch (const FormatError& error) {
        host.showProblem(error.what());
        // Leaves the view without a model and thus without a current index, which is what
        // canUncompress() tests before it touches m_archive.
        return;
    }
    if (!m_archive->notice().empty())
        host.showProblem(ui::toQt(m_archive->notice()));

    const std::vector<ArchiveMember>& members = m_archive->members();
    setModel(new MemberTable(members, host.resources(), this));
    arrangeColumns();
    // With folders only, the search ends at the row count, for which the model gives an invalid
    // index, and no row becomes current.
    const auto firstFile = std::ranges::find(members, false, &ArchiveMember::isFolder);
    setCurrentIndex(model()->index(int(firstFile - members.begin()), NameColumn));
    connect(this, &QTreeView::doubleClicked, this, &ArchiveView::uncompress);
}

void ArchiveView::arrangeColumns()
{
    // Only the name column may take up spare width; Qt would otherwise stretch the date column as
    // well.
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    header()->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    setColumnWidth(SizeColumn, fontMetrics().horizontalAdvance("00,000,000,000"));
    setColumnWidth(DateColumn, fontMetrics().horizontalAdvance("0000-00-00  00:00 0000"));
}

bool ArchiveView::canUncompress() const
{
    return currentIndex().isValid() && !m_archive->members()[currentIndex().row()].isFolder();
}

void ArchiveView::uncompress()
{
    if (!canUncompress())
        return;
    const size_t index = currentIndex().row();
    try {
        if (m_host.options().compressedAction == CompressedAction::SaveToDisk)
            saveMember(index);
        else
            viewMember(index);
    } catch (const FormatError& error) {
        const std::string& name = m_archive->members()[index].name;
        ui::showWarning(this, m_host.resources().format(qbres::UncompressFailed, name, error.what()));
    }
}

void ArchiveView::viewMember(size_t index)
{
    // The wait cursor covers the extraction alone and is gone before the host shows the member.
    m_host.viewMember(withWaitCursor([&] { return m_archive->extractPrivately(index); }),
                      m_archive->members()[index].fileName());
}

void ArchiveView::saveMember(size_t index)
{
    const Path proposal = m_saveDirectory / m_archive->members()[index].fileName();
    const Path target = ui::toPath(QFileDialog::getSaveFileName(this, m_host.resources().string(qbres::SelectTarget),
                                                                ui::toQt(proposal.native())));
    // A cancelled dialog returns an empty path.
    if (target.empty())
        return;
    // Remembered before saving, so the next proposal starts in this folder even if the save fails.
    // At first it is empty and the proposal is a bare name.
    m_saveDirectory = target.parent_path();
    withWaitCursor([&] { m_archive->save(index, target); });
}

void ArchiveView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        uncompress();
    else
        QTreeView::keyPressEvent(event);
}

} // namespace glancer::display
