/*
 * Handles the dialogs for IP addresses, name servers and the summary of interfaces. They fill
 * their controls from the script's symbols and write back when a button ends the step. The first
 * two also check the addresses: report() leaves the first bad field and its error in symbols, and
 * the next reinitialise() moves the focus to the control that the symbol names by then. The
 * summary works by positions counted from one instead, and reads its list anew at each
 * reinitialise().
 */
#include "netsuite/installer/core/addresses.h"
#include "netsuite/installer/dialogs/procedure.h"
#include "platform/text.h"
#include "platform/ui/windows.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyledItemDelegate>

using namespace glancer;
using namespace glancer::installer;

namespace {

constexpr int longestAddress = 15;

const ui::WindowClass addressClass(ids::addressClass,
                                   [](QWidget* parent) -> QWidget* { return new QLineEdit(parent); });

/// It refuses nothing itself: it names the first bad field to the script, which complains and shows the dialog again.
class ValidatingProcedure : public Procedure {
public:
    using Procedure::Procedure;

    bool reinitialise() override
    {
        // Moves the focus only after a report(), and just once, so that other reinitialisations
        // leave it where the user has it.
        if (std::exchange(m_focusIsDue, false))
            focusAsTold();
        return true;
    }

protected:
    struct Finding {
        int control;
        AddressError error;
    };

    void report(Button button, const std::vector<Finding>& findings)
    {
        Finding verdict{0, AddressError::None};
        // Other buttons write control 0 and no error whatever the fields hold, so the user can go
        // back or exit with bad ones. If all fields pass, the focus is to go to Continue.
        if (button == Ok || button == Continue) {
            const auto bad =
                std::ranges::find_if(findings, [](Finding each) { return each.error != AddressError::None; });
            verdict = bad == findings.end() ? Finding{Continue, AddressError::None} : *bad;
        }
        setNumber(symbols::focus, verdict.control);
        setNumber(symbols::error, int(verdict.error));
        m_focusIsDue = true;
    }

    void focusAsTold() { m_dialog.focusControl(int(numberIn(symbols::focus))); }

private:
    bool m_focusIsDue = false;
};

class IpProcedure final : public ValidatingProcedure {
public:
    explicit IpProcedure(ui::Dialog& dialog)
        : ValidatingProcedure(dialog)
    {
        for (const auto& [id, name] : fields)
            fillEdit(id, symbol(name), longestAddress);
        // Needs the address and mask filled in, since it reads them from the controls.
        suggestMask();
        const int choice = equalsIgnoringCase(symbol(dhcpSymbol), "yes") ? ids::UseDhcp : ids::SpecifyAddresses;
        dialog.setChecked(choice);
        dialog.focusControl(choice);
        // Comes before focusAsTold(), as Qt gives no focus to a disabled widget.
        enableFields();
        focusAsTold();

        dialog.onClick(ids::UseDhcp, [this] { enableFields(); });
        dialog.onClick(ids::SpecifyAddresses, [this] { enableFields(); });
        // Waits until the user leaves the address, so that no mask is derived from one half typed.
        onFocusChange(ids::Address, [this](uint32_t message) {
            if (message == KillFocus)
                suggestMask();
        });
        endStepOn({Ok, Exit, Back, Continue}, [this](Button button) { store(button); });
    }

private:
    static constexpr const char* dhcpSymbol = "use-dhcp";
    static constexpr std::pair<int, const char*> fields[] = {{ids::Address, ";SN_IPAddr"},
                                                             {ids::Mask, ";SN_SubnetMask"},
                                                             {ids::FirstRouter, ";SN_Router1"},
                                                             {ids::FirstRouter + 1, ";SN_Router2"},
                                                             {ids::FirstRouter + 2, ";SN_Router3"}};

    /// A mask that the user or the script has given stays.
    void suggestMask()
    {
        const std::string mask = text(ids::Mask);
        // A mask counts as given when it is neither empty nor equal to the last suggestion. So a
        // suggestion follows the address until the user edits the mask. One from the script
        // differs from the empty initial m_suggestedMask and stays too.
        if (text(ids::Address).empty() || (!mask.empty() && mask != m_suggestedMask))
            return;
        m_suggestedMask = defaultMask(text(ids::Address));
        setText(ids::Mask, m_suggestedMask);
    }

    void enableFields()
    {
        const bool specified = !m_dialog.isChecked(ids::UseDhcp);
        for (const auto& field : fields)
            m_dialog.enableControl(field.first, specified);
        for (const int label : {ids::AddressLabel, ids::MaskLabel, ids::RouterLabel})
            m_dialog.enableControl(label, specified);
    }

    void store(Button button)
    {
        for (const auto& [id, name] : fields)
            setSymbol(name, text(id));
        setYesOrNo(dhcpSymbol, m_dialog.isChecked(ids::UseDhcp));

        const std::string address = text(ids::Address);
        const std::string mask = text(ids::Mask);
        // The order decides what is reported: with a bad mask and a bad second router, the script
        // hears of the mask. Routers are checked against the address and mask as typed.
        std::vector<Finding> findings{{ids::Address, checkAddress(address)}, {ids::Mask, checkMask(mask)}};
        for (int id = ids::FirstRouter; id < ids::FirstRouter + 3; ++id)
            findings.push_back({id, checkRouter(text(id), address, mask)});
        report(button, findings);
    }

    std::string m_suggestedMask;
};

// The two services share one set of server edits. m_servers keeps the addresses of both, m_service
// tells whose the edits show, and takeServers() and show() move the text between them.
class NameServerProcedure final : public ValidatingProcedure {
public:
    explicit NameServerProcedure(ui::Dialog& dialog)
        : ValidatingProcedure(dialog)
    {
        constexpr int longestName = 64;
        for (const auto& [id, name] : names)
            fillEdit(id, symbol(name), longestName);
        for (const Service service : {Dns, Nis}) {
            for (int server = 0; server < serverCount; ++server)
                m_servers[service][server] = symbol(serverSymbol(service, server));
            dialog.onClick(radioOf(service), [this, service] {
                // The order matters: takeServers() files the typed text under the old service, and
                // show() then switches m_service and overwrites the edits. A click on the service
                // already shown puts the same text back.
                takeServers();
                show(service);
            });
        }
        // Anything but "dns" means NIS, an empty symbol included. The servers of both services
        // have to be loaded by now.
        show(equalsIgnoringCase(symbol(serviceSymbol), "dns") ? Dns : Nis);
        dialog.focusControl(ids::HostName);
        focusAsTold();
        endStepOn({Exit, Back, Continue}, [this](Button button) { store(button); });
    }

private:
    enum Service { Dns, Nis };
    static constexpr int serverCount = 3;
    static constexpr const char* serviceSymbol = ";SN_NameResolution";
    static constexpr std::pair<int, const char*> names[] = {
        {ids::HostName, ";SN_HostName"}, {ids::Domain, ";SN_Domain"}, {ids::NisDomain, ";SN_NISDomain"}};

    static int radioOf(Service service) { return service == Dns ? ids::UseDns : ids::UseNis; }

    static std::string serverSymbol(Service service, int server)
    {
        // Symbols count from one: server 0 of Nis is ";SN_NISSvr1".
        return (service == Dns ? ";SN_DNSSvr" : ";SN_NISSvr") + std::to_string(server + 1);
    }

    void show(Service service)
    {
        m_service = service;
        m_dialog.setChecked(radioOf(service));
        offer(ids::NisDomain, service == Nis);
        offer(ids::NisDomainLabel, service == Nis);
        for (int server = 0; server < serverCount; ++server)
            fillEdit(ids::FirstServer + server, m_servers[service][server], longestAddress);
    }

    void takeServers()
    {
        for (int server = 0; server < serverCount; ++server)
            m_servers[m_service][server] = text(ids::FirstServer + server);
    }

    void store(Button button)
    {
        takeServers();
        for (const auto& [id, name] : names)
            setSymbol(name, text(id));
        setSymbol(serviceSymbol, m_service == Dns ? "dns" : "nis");
        // Only the chosen service's servers are written; the symbols of the other keep their
        // values.
        for (int server = 0; server < serverCount; ++server)
            setSymbol(serverSymbol(m_service, server), m_servers[m_service][server]);

        std::vector<Finding> findings;
        for (const auto& servers : m_servers) {
            for (int server = 0; server < serverCount; ++server)
                findings.push_back({ids::FirstServer + server, checkAddress(servers[server])});
        }
        report(button, findings);
    }

    Service m_service = Dns;
    std::string m_servers[2][serverCount];
};

/// Sets the fields between an item's tabs under the summary's four heads.
struct ColumnDelegate final : QStyledItemDelegate {
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        constexpr int columnCount = 4;
        const QStringList fields = index.data().toString().split('\t');
        QStyleOptionViewItem cell = option;
        cell.features |= QStyleOptionViewItem::HasDisplay;
        // Otherwise each column could draw a focus frame of its own.
        cell.state &= ~QStyle::State_HasFocus;
        for (int column = 0; column < columnCount; ++column) {
            // Multiplying before dividing leaves no gaps: a width of 401 gives columns of 100,
            // 100, 100 and 101 pixels. The -1 is there because the right edge of a QRect still
            // belongs to it.
            cell.rect.setLeft(option.rect.left() + option.rect.width() * column / columnCount);
            cell.rect.setRight(option.rect.left() + option.rect.width() * (column + 1) / columnCount - 1);
            cell.text = fields.value(column);
            option.widget->style()->drawControl(QStyle::CE_ItemViewItem, &cell, painter, option.widget);
        }
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // With a width of 0 the whole tabbed text cannot widen the list; the columns share the
        // width that the list gives them.
        return {0, QStyledItemDelegate::sizeHint(option, index).height()};
    }
};

class SummaryProcedure final : public Procedure {
public:
    explicit SummaryProcedure(ui::Dialog& dialog)
        : Procedure(dialog)
    {
        // The list becomes the delegate's parent, because setItemDelegate() does not take
        // ownership.
        if (auto* list = dialog.control<QListWidget>(ids::List))
            list->setItemDelegate(new ColumnDelegate(list));
        reinitialise();
        dialog.onClick(MakeDefault, [this] {
            setNumber(symbols::label, position());
            showDefault();
        });
        endStepOn({Exit, Add, Back, Continue, Details, Remove, Update},
                  [this](Button) { setNumber(symbols::listIndex, position()); });
        dialog.on(ids::List, Notice::DoubleClicked, [this] {
            setNumber(symbols::listIndex, position());
            endStep(Add);
        });
    }

    bool reinitialise() override
    {
        constexpr size_t mostInterfaces = 4;
        const auto interfaces = listItems(symbol(symbols::listName));
        const bool full = interfaces.size() >= mostInterfaces;
        // Has to be read before Add is disabled below, which takes the focus away from it.
        const bool addHadFocus = m_dialog.focusWidget() == m_dialog.control(Add);
        fillList(ids::List, interfaces);
        m_dialog.setCurrentItem(ids::List, int(numberIn(symbols::listIndex) - 1));
        for (const Button button : {Remove, MakeDefault, Update, Continue, Back})
            m_dialog.enableControl(button, !interfaces.empty());
        m_dialog.enableControl(Add, !full);
        // An empty list points the user to Add. At four interfaces Add has just been disabled, so
        // its focus goes to Continue, which is enabled by then.
        if (interfaces.empty())
            makeDefault(Add);
        else if (full && addHadFocus)
            makeDefault(Continue);
        showDefault();
        return true;
    }

private:
    int position() const { return m_dialog.currentItem(ids::List) + 1; }

    void makeDefault(Button id)
    {
        if (auto* button = m_dialog.control<QPushButton>(id))
            button->setDefault(true);
        m_dialog.focusControl(id);
    }

    void showDefault()
    {
        const int64_t number = numberIn(symbols::label);
        // Position 0 stands for no default. The tabs that part the columns in the list become four
        // spaces in this single line.
        setText(ids::FirstStatic, number > 0 ? replaced(listItem(symbol(symbols::listName), number), "\t", "    ")
                                             : scriptText(Text::NoDefaultInterface));
    }
};

} // namespace

GLANCER_WINDOW_PROCEDURE_PASSING_TO(FIPCFGDLGPROC, dialogProcedure<IpProcedure>)
GLANCER_WINDOW_PROCEDURE_PASSING_TO(FDNSCFGDLGPROC, dialogProcedure<NameServerProcedure>)
GLANCER_WINDOW_PROCEDURE_PASSING_TO(FIFSUMMARYDLGPROC, dialogProcedure<SummaryProcedure>)
