#include "platform/ui/resources.h"

#include "platform/module.h"

#include <QMenu>

namespace glancer::ui {

namespace {

template <typename Value>
const Value* lookUp(const ResourceTable* table, std::map<int, Value> ResourceTable::*kind, int id)
{
    if (!table)
        return nullptr;
    const auto found = (table->*kind).find(id);
    return found == (table->*kind).end() ? nullptr : &found->second;
}

/// Each icon is made once: a QIcon of its own would keep pixmaps of its own for as long as the program runs.
QIcon iconOf(const std::string& file)
{
    static auto& made = *new std::map<std::string, QIcon>; // outlives the application, as the icons' pixmaps do
    const auto [found, isNew] = made.try_emplace(file);
    if (isNew)
        found->second = QIcon(toQt(file));
    return found->second;
}

} // namespace

Resources::Resources(ModuleHandle module)
{
    if (void* entry = Module::findEntry(module, "RESOURCES"))
        m_table = reinterpret_cast<decltype(&RESOURCES)>(entry)();
}

std::string Resources::text(int id) const
{
    const std::string* text = lookUp(m_table, &ResourceTable::strings, id);
    return text ? *text : std::string();
}

QStringList Resources::nameFilters(int id) const
{
    const QStringList fields = string(id).split('|', Qt::SkipEmptyParts);
    QStringList filters;
    for (qsizetype i = 0; i + 1 < fields.size(); i += 2)
        filters.append(fields[i] + " (" + QString(fields[i + 1]).replace("*.*", "*").replace(';', ' ') + ')');
    return filters;
}

QIcon Resources::icon(int id) const
{
    const std::string* file = lookUp(m_table, &ResourceTable::icons, id);
    return file ? iconOf(*file) : QIcon();
}

QList<QIcon> Resources::iconStrip(int id) const
{
    QList<QIcon> icons;
    if (const auto* files = lookUp(m_table, &ResourceTable::iconStrips, id)) {
        for (const std::string& file : *files)
            icons.append(iconOf(file));
    }
    return icons;
}

const DialogTemplate* Resources::dialog(int id) const
{
    return lookUp(m_table, &ResourceTable::dialogs, id);
}

const std::vector<MenuItem>* Resources::menu(int id) const
{
    return lookUp(m_table, &ResourceTable::menus, id);
}

void fillMenu(QWidget& menu, const std::vector<MenuItem>& items, const std::function<void(int)>& onCommand)
{
    for (const MenuItem& item : items) {
        if (!item.items.empty()) {
            auto* popup = new QMenu(toQt(item.text), &menu);
            fillMenu(*popup, item.items, onCommand);
            menu.addAction(popup->menuAction());
            continue;
        }
        QAction* action = menu.addAction(toQt(item.text));
        action->setSeparator(item.text.empty());
        action->setData(item.id);
        QObject::connect(action, &QAction::triggered, &menu, [onCommand, id = item.id] { onCommand(id); });
    }
}

QAction* findAction(const QWidget& menu, int id)
{
    for (QAction* action : menu.actions()) {
        if (action->data() == id)
            return action;
        if (QAction* inner = action->menu() ? findAction(*action->menu(), id) : nullptr)
            return inner;
    }
    return nullptr;
}

} // namespace glancer::ui
