/*
 * Serves two dialogs over lists of CardEntry that script symbols name: one assigns resources such
 * as "irq" or "baud", the other edits further settings one at a time. Their shared base fills a
 * combo box from an entry's choices and reads the selection back. Both write to the entries'
 * Current and Saved items, the first when the step ends and the second as soon as a value is
 * taken. Because the second writes early, it keeps the former values in a script list, from which
 * Exit restores them.
 */
#include "netsuite/installer/core/card_list.h"
#include "netsuite/installer/dialogs/procedure.h"
#include "platform/text.h"
#include "platform/ui/windows.h"

using namespace glancer;
using namespace glancer::installer;

namespace {

class CardProcedure : public Procedure {
protected:
    explicit CardProcedure(ui::Dialog& dialog)
        : Procedure(dialog)
    {
        dialog.setWindowTitle(toQt(symbol(";SN_DriverCfgText")));
    }

    static std::vector<CardEntry> settings() { return CardEntry::allOf(symbol(";SN_DriverParamCfgListName")); }

    /// Selects the current value, or nothing when that is not among the choices.
    void fillChoices(int box, const CardEntry& entry)
    {
        std::vector<std::string> texts;
        for (const Choice& choice : entry.choices())
            texts.push_back(choice.shown);
        fillList(box, texts);
        const std::string current = entry.get(CardEntry::Current);
        const int index = entry.indexOf(current);
        m_dialog.setCurrentItem(box, index);
        // A value that is set but not offered is worth a message; an empty one passes in silence.
        if (index < 0 && !current.empty())
            showAndLog(scriptText(Text::ValueNotOffered, current, entry.get(CardEntry::Choices)));
    }

    // With nothing selected the index is negative and the result an empty Choice, so callers get
    // empty texts instead of reading outside the vector.
    Choice selection(int box, const CardEntry& entry) const
    {
        const auto choices = entry.choices();
        const int index = m_dialog.currentItem(box);
        return index >= 0 && index < std::ssize(choices) ? choices[index] : Choice();
    }
};

class ResourcesProcedure final : public CardProcedure {
public:
    explicit ResourcesProcedure(ui::Dialog& dialog)
        : CardProcedure(dialog)
    {
        // The lines start out switched off, and show() brings back those that have an entry.
        // Controls are found by adding the line to the first id, so the ids of a group must be
        // consecutive.
        for (int line = 0; line < lineCount; ++line) {
            dialog.enableControl(ids::FirstResourceLabel + line, false);
            dialog.enableControl(ids::FirstStatic + line, false);
            offer(ids::FirstEdit + line, false);
            offer(ids::FirstComboBox + line, false);
        }
        for (const CardEntry& entry : CardEntry::allOf(symbol(";SN_DriverCfgListName"))) {
            const std::string name = toLower(entry.get(CardEntry::Kind));
            // An entry whose kind is not in the table gets no line and is not written back.
            if (const Kind* kind = std::ranges::find(kinds, name, &Kind::name); kind != std::end(kinds))
                show(entry, *kind);
        }
        dialog.enableControl(Add, !settings().empty());

        // Exit has no handler here, so the selections are dropped; the buttons below store them.
        endStepOn({Exit});
        endStepOn({Ok, Add, Back, Continue}, [this](Button) {
            for (const auto& [entry, box] : m_shown) {
                const Choice choice = selection(box, entry);
                entry.set(CardEntry::Saved, choice.shown);
                entry.set(CardEntry::Current, choice.stored);
            }
        });
    }

private:
    struct Kind {
        std::string_view name;
        int line;
        bool serial;
    };

    static constexpr int lineCount = 3;
    // Two families share the lines: "port" stands where "irq" does and "baud" where "io" does. A
    // list with both "irq" and "port" would put two entries on one combo box.
    static constexpr Kind kinds[] = {
        {"irq", 0, false}, {"io", 1, false}, {"mem", 2, false}, {"port", 0, true}, {"baud", 1, true}};

    void show(const CardEntry& entry, const Kind& kind)
    {
        const int box = ids::FirstComboBox + kind.line;
        offer(ids::FirstResourceLabel + kind.line);
        if (const std::string name = entry.get(CardEntry::Name); !name.empty())
            setText(ids::FirstResourceLabel + kind.line, name);
        offer(ids::FirstStatic + kind.line, false);
        offer(box);
        // The serial kinds fill two lines, so the label and the text of the third are turned off.
        if (kind.serial) {
            offer(ids::FirstResourceLabel + lineCount - 1, false);
            offer(ids::FirstStatic + lineCount - 1, false);
        }
        fillChoices(box, entry);
        // When fillChoices() has selected nothing, the first choice is taken, so that the step
        // stores an empty value just for an entry without choices.
        m_dialog.setCurrentItem(box, std::max(m_dialog.currentItem(box), 0));
        m_shown.emplace_back(entry, box);
    }

    std::vector<std::pair<CardEntry, int>> m_shown;
};

// Edits one setting at a time. m_shown is its index in m_settings, and setting() reads it
// unchecked, so the vector must not be empty when that is called; the constructor returns early
// for this reason.
class SettingsProcedure final : public CardProcedure {
public:
    explicit SettingsProcedure(ui::Dialog& dialog)
        : CardProcedure(dialog)
        , m_settings(settings())
    {
        // A static setting that must be present leaves the user nothing to decide, so it is not
        // listed.
        std::erase_if(m_settings, [](const CardEntry& each) { return each.hasType("static") && !each.mayBeAbsent(); });
        // The list must start empty, because undo() finds the items by position: the first setting
        // fills items 1 and 2, the second items 3 and 4.
        StepRemoveSymbol(undoList);
        std::vector<std::string> names;
        for (const CardEntry& setting : m_settings) {
            for (const auto item : undoneItems)
                StepAddListItem(undoList, setting.get(item).c_str());
            names.push_back(setting.get(CardEntry::Name));
        }
        fillList(ids::List, names);

        endStepOn({Exit}, [this](Button) { undo(); });
        if (m_settings.empty()) {
            endStepOn({Continue});
            return;
        }
        endStepOn({Continue}, [this](Button) { takeValue(Asking); });
        dialog.setCurrentItem(ids::List, 0);
        showSetting();
        connectControls();
    }

private:
    // Moving to another setting or continuing asks before a changed value is kept. The Set button
    // is itself the answer, so it stores silently.
    enum Manner { Asking, Silently };
    static constexpr const char* undoList = ";LN_DriverParamCfgCancel";
    static constexpr CardEntry::Item undoneItems[] = {CardEntry::Current, CardEntry::Saved};
    static constexpr Button Revert = Remove;

    const CardEntry& setting() const { return m_settings[m_shown]; }
    bool isTyped() const { return setting().hasType("chars"); }

    void connectControls()
    {
        m_dialog.on(ids::List, Notice::SelectionChanged, [this] {
            if (const int row = m_dialog.currentItem(ids::List); row >= 0 && row != m_shown) {
                // The value must be taken before m_shown moves on, since takeValue() stores into
                // the setting that m_shown points to. A refused value is gone once showSetting()
                // loads the new setting.
                takeValue(Asking);
                m_shown = row;
                showSetting();
            }
        });
        for (const int box : {ids::FirstComboBox, ids::FirstEdit}) {
            onFocusChange(box, [this](uint32_t message) {
                if (message == SetFocus)
                    beginChange(ids::ValuePresent);
            });
        }
        for (const int radio : {ids::ValuePresent, ids::ValueAbsent})
            m_dialog.onClick(radio, [this, radio] { beginChange(radio); });
        m_dialog.onClick(Set, [this] { takeValue(Silently); });
        // Edits stay in the controls until takeValue(), so reverting is just a matter of loading
        // the stored value again.
        m_dialog.onClick(Revert, [this] { showSetting(); });
    }

    void showSetting()
    {
        const bool optional = setting().mayBeAbsent();
        const std::string current = setting().get(CardEntry::Current);
        enableChangeButtons(false);
        offer(ids::ValuePresent, optional);
        offer(ids::ValueAbsent, optional);
        offer(ids::FirstStatic, !optional);
        offer(ids::FirstEdit, isTyped());
        offer(ids::FirstComboBox, !isTyped());
        m_dialog.setChecked(optional && current.empty() ? ids::ValueAbsent : ids::ValuePresent);
        if (isTyped()) {
            // For a typed setting the Choices item holds the greatest length: "8" admits 8
            // characters, while 0 or a text without a number admits anyLength.
            const int64_t limit = numberFrom(setting().get(CardEntry::Choices));
            fillEdit(ids::FirstEdit, current, limit > 0 && limit < anyLength ? int(limit) : anyLength);
        } else {
            fillChoices(ids::FirstComboBox, setting());
        }
    }

    void enableChangeButtons(bool enabled)
    {
        m_dialog.enableControl(Set, enabled);
        m_dialog.enableControl(Revert, enabled);
    }

    void beginChange(int radio)
    {
        enableChangeButtons(true);
        m_dialog.setChecked(radio);
        // Switching to "present" offers the Saved value, which outlives a spell of absence;
        // switching to "absent" empties the control, and takeValue() then reads an empty value.
        const std::string value = radio == ids::ValuePresent ? setting().get(CardEntry::Saved) : "";
        if (isTyped())
            setText(ids::FirstEdit, value);
        else
            m_dialog.setCurrentItem(ids::FirstComboBox, setting().indexOf(value));
    }

    void takeValue(Manner manner)
    {
        const std::string value = isTyped() ? text(ids::FirstEdit) : selection(ids::FirstComboBox, setting()).stored;
        // A value that differs in case alone counts as unchanged, so it raises no question and is
        // not stored.
        if (equalsIgnoringCase(value, setting().get(CardEntry::Current)))
            return;
        if (manner == Asking) {
            const std::string question = scriptText(Text::KeepChangedSetting, setting().get(CardEntry::Name));
            if (showMessage(question, setup::BoxStyle::YesOrNo) != setup::AnswerYes)
                return;
        }
        setting().set(CardEntry::Current, value);
        // Saved keeps the last value that was not empty. When "5" is made absent, Current becomes
        // empty and Saved stays "5", ready for beginChange() to put back.
        if (!value.empty())
            setting().set(CardEntry::Saved, value);
    }

    void undo() const
    {
        if (!StepListLength(undoList))
            return;
        // Settings and items must be walked in the order in which the constructor added them, as
        // the index simply counts on from 1.
        for (int index = 0; const CardEntry& each : m_settings) {
            for (const auto item : undoneItems)
                each.set(item, listItem(undoList, ++index));
        }
        StepRemoveSymbol(undoList);
    }

    std::vector<CardEntry> m_settings;
    int m_shown = 0;
};

} // namespace

GLANCER_WINDOW_PROCEDURE_PASSING_TO(FDRIVERCFGDLGPROC, dialogProcedure<ResourcesProcedure>)
GLANCER_WINDOW_PROCEDURE_PASSING_TO(FDRIVERPARAMCFGDLGPROC, dialogProcedure<SettingsProcedure>)
