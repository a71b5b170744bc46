#include "platform/ui/dialog.h"

#include "platform/ui/windows.h"

#include <QLayout>
#include <QPushButton>

namespace glancer::ui {

namespace {

const DialogTemplate& templateOf(const Resources& resources, int id)
{
    if (const DialogTemplate* found = resources.dialog(id))
        return *found;
    throw std::out_of_range("no dialog template " + std::to_string(id));
}

/// The controls outlive the Controls base, and some of them still signal while they are taken apart.
void silenceChildren(QWidget& window)
{
    for (QWidget* child : window.findChildren<QWidget*>())
        child->blockSignals(true);
}

} // namespace

Dialog::Dialog(const Resources& resources, int id, QWidget* owner)
    : Dialog(resources, templateOf(resources, id), owner)
{
    setObjectName(QString("dialog%1").arg(id));
}

Dialog::Dialog(const Resources& resources, const DialogTemplate& description, QWidget* owner)
    : QDialog(ownerOrActive(owner))
{
    setWindowTitle(toQt(description.caption));
    build(*this, description.content, resources);
}

Dialog::~Dialog()
{
    silenceChildren(*this);
}

void Dialog::reject()
{
    notify(IDCANCEL, Notice::Clicked);
}

void Dialog::unhandled(int id, Notice notice)
{
    if (notice == Notice::Clicked && (id == IDCANCEL || control<QPushButton>(id)))
        done(id);
}

Page::Page(const Resources& resources, int id, QWidget* parent)
    : QWidget(parent)
{
    const DialogTemplate& description = templateOf(resources, id);
    setWindowTitle(toQt(description.caption));
    build(*this, description.content, resources);
}

Page::~Page()
{
    silenceChildren(*this);
}

} // namespace glancer::ui
