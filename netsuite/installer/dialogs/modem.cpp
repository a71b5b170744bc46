/*
 * Lets the user choose port, modem and speed, and tests ports for a modem. The two dialogs meet in
 * the script's lists: the first stores positions counted from one in ";SN_INDX_N", and the second
 * reads them to find the port and speed to test. Tests run one at a time without blocking:
 * proceed() starts one and returns, and the socket notifier or the timer calls it again. Both
 * handlers use the running test unchecked, so stop() disarms them before it drops the test.
 */
#include "netsuite/installer/core/modem_test.h"
#include "netsuite/installer/dialogs/procedure.h"
#include "platform/ui/windows.h"

#include <QSocketNotifier>
#include <QTimer>
#include <deque>

using namespace glancer;
using namespace glancer::installer;

namespace {

/// These two lists have an item for each box.
constexpr const char* listNames = ";SN_IDCB_N";
constexpr const char* chosenIndexes = ";SN_INDX_N";
constexpr const char* portList = "commport";
constexpr const char* speedList = "baudrate";

// The id FirstComboBox gives item 1, and the next id item 2.
constexpr int itemOf(int box)
{
    return box - ids::FirstComboBox + 1;
}

int64_t chosenIndex(int box)
{
    return numberFrom(listItem(chosenIndexes, itemOf(box)));
}

class ModemProcedure final : public Procedure {
public:
    explicit ModemProcedure(ui::Dialog& dialog)
        : Procedure(dialog)
    {
        for (const int box : boxes) {
            fillList(box, listItems(listItem(listNames, itemOf(box))));
            // Positions count from one and rows from zero, so a stored 0 becomes -1.
            dialog.setCurrentItem(box, int(chosenIndex(box) - 1));
        }
        constexpr int longestPrefix = 16;
        fillEdit(ids::FirstEdit, symbol(prefixSymbol), longestPrefix);

        // Registered after the boxes are filled, so that the initial choices cannot replace the
        // script's speed.
        dialog.on(ids::ModemBox, Notice::SelectionChanged, [this] {
            // The fourth item names a list with speeds in the order of the modems: row 2 of the
            // box takes its item 3. An empty speed leaves the speed box alone.
            constexpr int modemSpeedsItem = 4;
            const auto speed = listItem(listItem(listNames, modemSpeedsItem), m_dialog.currentItem(ids::ModemBox) + 1);
            if (!speed.empty())
                selectByText(ids::SpeedBox, speed);
        });
        endStepOn({Exit, TestPort, Back, Continue}, [this](Button) {
            for (const int box : boxes) {
                const int index = box == ids::PortBox ? portIndex() : m_dialog.currentItem(box) + 1;
                StepReplaceListItem(chosenIndexes, itemOf(box), std::to_string(index).c_str());
            }
            setSymbol(prefixSymbol, text(ids::FirstEdit));
        });
    }

    bool reinitialise() override { return true; }

private:
    static constexpr int boxes[] = {ids::PortBox, ids::ModemBox, ids::SpeedBox};
    static constexpr const char* prefixSymbol = ";SN_PhonePrefix";

    /// A port that was typed joins the script's list.
    int portIndex() const
    {
        const QString port = m_dialog.controlText(ids::PortBox);
        // A listed port gives its place, and an empty text -1 + 1 = 0. A new one goes to the end,
        // so the new length is its place: after four ports it is 5.
        const auto listed = int(m_dialog.items(ids::PortBox).indexOf(port));
        if (listed >= 0 || port.isEmpty())
            return listed + 1;
        StepAddListItem(portList, port.toStdString().c_str());
        return StepListLength(portList);
    }
};

class TestPortProcedure final : public Procedure {
public:
    TestPortProcedure(ui::Dialog& dialog, bool single)
        : Procedure(dialog)
        , m_single(single)
    {
        m_patience.setSingleShot(true);
        m_patience.callOnTimeout([this] {
            m_test->receive(); // what came while we were busy still counts
            m_test->timeOut();
            proceed();
        });
        connect(&m_readable, &QSocketNotifier::activated, this, [this] {
            m_test->receive();
            proceed();
        });
        dialog.onClick(Retest, [this] { test({configuredPort()}); });
        dialog.onClick(TestAll, [this] { test(listItems(portList)); });
        dialog.onClick(Ok, [this] { close(); });
        onClose([this] { close(); });
        test({configuredPort()});
    }

private:
    static std::string configuredPort() { return listItem(portList, chosenIndex(ids::PortBox)); }

    void test(const std::vector<std::string>& ports)
    {
        stop();
        m_waiting.assign(ports.begin(), ports.end());
        setText(ids::TestResults, "");
        proceed();
    }

    /// Reports the tests that have ended, and starts the next, until one has to be waited for.
    void proceed()
    {
        // A test that has its result at once is reported without waiting, and the loop goes on to
        // the next port. Otherwise the method returns with the test still in m_test, for the next
        // call to take up.
        while (m_test || startNext()) {
            setText(ids::TestProgress, m_test->progressLine());
            if (!m_test->result())
                return;
            if (m_single) {
                const bool passed = m_test->result() == Text::ModemAnswered;
                setSymbol(";SN_TestResult",
                          m_test->resultLine() + (passed ? scriptText(Text::ModemReady) : "") + "\r\r\n");
                return close();
            }
            setText(ids::TestResults, text(ids::TestResults) + m_test->resultLine() + '\n');
            stop();
        }
    }

    bool startNext()
    {
        if (m_waiting.empty())
            return false;
        m_test.emplace(m_waiting.front(), numberFrom(listItem(speedList, chosenIndex(ids::SpeedBox))));
        m_waiting.pop_front();
        if (!m_test->result()) {
            m_readable.setSocket(m_test->descriptor());
            m_readable.setEnabled(true);
            // Starts anew with each test, so an earlier port does not use up the time of a later
            // one.
            m_patience.start(ModemTest::patience);
        }
        return true;
    }

    void stop()
    {
        m_patience.stop();
        m_readable.setEnabled(false);
        m_test.reset();
    }

    // Resumes the script without setting a dialog event, unlike endStep().
    void close()
    {
        stop();
        REACTIVATESETUPSCRIPT();
    }

    bool m_single;
    std::deque<std::string> m_waiting;
    // Declared before the notifier, so that on destruction the notifier goes first, while the test
    // whose descriptor it watches still exists.
    std::optional<ModemTest> m_test;
    QSocketNotifier m_readable{QSocketNotifier::Read};
    QTimer m_patience;
};

} // namespace

GLANCER_WINDOW_PROCEDURE_PASSING_TO(FMODEMCFGDLGPROC, dialogProcedure<ModemProcedure>)

/// A nonzero creation parameter asks for a single test, whose line is left in ";SN_TestResult".
intptr_t TESTPORTDLGPROC(WindowHandle window, uint32_t message, uintptr_t, intptr_t lParam)
{
    return dispatch<TestPortProcedure>(window, message, lParam != 0);
}
