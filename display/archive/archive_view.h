#pragma once

#include "display/archive/archive.h"
#include "display/view.h"

#include <QTreeView>

namespace glancer::display {

/// The members of an archive, one to a row.
class ArchiveView final : public QTreeView, public View, public Uncompressible {
public:
    ArchiveView(ViewHost& host, const Source& source);

    QWidget& widget() override { return *this; }

    bool canUncompress() const override;
    /// Views or saves the current member, as the options say.
    void uncompress() override;

private:
    void keyPressEvent(QKeyEvent* event) override;

    void arrangeColumns();
    void viewMember(size_t index);
    void saveMember(size_t index);

    ViewHost& m_host;
    std::optional<Archive> m_archive; ///< nothing for a file that was refused
    Path m_saveDirectory;
};

} // namespace glancer::display
