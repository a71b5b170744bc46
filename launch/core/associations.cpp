#include "launch/core/associations.h"

#include "platform/registry.h"
#include "platform/text.h"

#include <algorithm>
#include <fmt/core.h>

namespace glancer::launch {

namespace {

using Kind = Association::Kind;

constexpr std::string_view defaultsSection = "LaunchManager\\DocumentClassDefaults";
constexpr std::string_view fileTypesKey = "Associations";
constexpr int mostRows = 7;

std::string sectionOf(std::string_view fileType)
{
    return fmt::format("LaunchManager\\{}Associations", fileType);
}

std::string rowKey(FormatCode format, size_t row)
{
    return fmt::format("{}{}", int(format), row);
}

std::string_view takeWord(std::string_view& text)
{
    const std::string_view word = text.substr(0, text.find(' '));
    text.remove_prefix(std::min(word.size() + 1, text.size()));
    return word;
}

int16_t takeNumber(std::string_view& text)
{
    return int16_t(leadingNumber(takeWord(text)).value_or(0));
}

/// No quote can follow the application, so those inside it need no escape.
std::string_view takeApplication(std::string_view& text)
{
    if (text.empty() || (text[0] >= '0' && text[0] <= '3'))
        return {};
    const size_t closing = text.rfind('"');
    if (text[0] != '"' || closing == 0)
        return takeWord(text);
    const std::string_view application = text.substr(1, closing - 1);
    text = trimmed(text.substr(closing + 1));
    return application;
}

Association defaultActionRow(Kind kind)
{
    return {kind, std::string(defaultAction), false, ConversionMode::Never};
}

} // namespace

Association Association::parse(std::string_view text, std::string_view classDefault)
{
    if (text.empty())
        return {};
    Association row{Kind(takeNumber(text))};
    row.remember = takeNumber(text);
    if (row.kind == Kind::Chosen && text.empty())
        return {};
    row.application = takeApplication(text);
    if (row.application.empty())
        row.application = row.kind == Kind::DefaultAction ? defaultAction : classDefault;
    row.conversionMode = text.empty() ? ConversionMode::Undecided : ConversionMode(takeNumber(text));
    row.targetId = converterId(takeWord(text));
    return row;
}

std::string Association::text() const
{
    const bool needsQuotes =
        application.empty() || isDigit(application[0]) || application.find_first_of(" \"") != application.npos;
    return fmt::format("{0} {1:d} {2}{3}{2} {4} {5}", int(kind), remember, needsQuotes ? "\"" : "", application,
                       int(conversionMode), targetId);
}

LaunchContext::LaunchContext(Path document, const DetectionRecord& detection)
    : m_document(std::move(document))
    , m_detection(detection)
{
    readClassDefault();
    readRows();
    if (m_rows.empty())
        makeDefaultRows();
}

void LaunchContext::readClassDefault()
{
    // The value is a path, a separator, and the program's index among the known applications as one digit.
    const std::string code = classCode(m_detection.documentClass);
    const std::string value = setting(defaultsSection, code + "app");
    const bool exists = value.size() > 2;
    m_knownDefault = KnownApplication::read(m_detection.documentClass, exists ? value.back() - '0' : 0);
    if (exists)
        m_classDefault = {.kind = Kind::Stored,
                          .application = value.substr(0, value.size() - 2),
                          .targetId = m_knownDefault.defaultTargetId};

    const Association action =
        Association::parse(setting(defaultsSection, code + "ACTION"), m_classDefault.application);
    if (action.kind != Kind::Empty)
        m_classDefault = action;
}

void LaunchContext::readRows()
{
    const std::string section = sectionOf(fileType(m_detection));
    const int count = std::min(numericSetting(section, "n"), mostRows);
    for (int row = 0; row < count; ++row)
        m_rows.push_back(
            Association::parse(setting(section, rowKey(m_detection.formatCode, row)), m_classDefault.application));

    if (!m_rows.empty() && hasClassDefault() && !isFull()
        && !std::ranges::count(m_rows, m_classDefault.application, &Association::application)) {
        m_rows.push_back(m_classDefault);
        m_rows.front().kind = Kind::Stored;
    }
}

void LaunchContext::makeDefaultRows()
{
    if (!hasClassDefault())
        m_rows = {defaultActionRow(Kind::Stored)};
    else if (m_classDefault.kind == Kind::DefaultAction)
        m_rows = {defaultActionRow(Kind::DefaultAction), m_classDefault};
    else
        m_rows = {m_classDefault, defaultActionRow(m_classDefault.kind)};
}

std::string LaunchContext::displayName(const Association& row) const
{
    std::optional known = findKnown(m_detection.documentClass, row.application, LetterCase::Ignored);
    if (hasClassDefault() && !row.isDefaultAction() && row.application == m_classDefault.application)
        known = m_knownDefault;
    return known && !known->description.empty() ? known->description : row.application;
}

Association LaunchContext::action() const
{
    if (m_rows.front().kind != Kind::Empty)
        return m_rows.front();
    return hasClassDefault() ? m_classDefault : defaultActionRow(Kind::DefaultAction);
}

std::string LaunchContext::conversionTarget(Association row) const
{
    const auto known = findKnown(m_detection.documentClass, row.application, LetterCase::Matters);
    if (!kitReads(m_detection) || (known && known->reads(m_detection.formatCode)))
        return {};
    if (known && row.targetId.empty() && row.conversionMode != ConversionMode::Never)
        decideTarget(row);
    return row.conversionMode == ConversionMode::Convert ? row.targetId : std::string();
}

void LaunchContext::decideTarget(Association& row) const
{
    const bool followsClass = row.conversionMode == ConversionMode::ByKnownFormats
                              && m_classDefault.conversionMode != ConversionMode::Undecided;
    row.conversionMode = followsClass ? m_classDefault.conversionMode : ConversionMode::Convert;
    row.targetId = followsClass ? m_classDefault.targetId : m_knownDefault.targetId;
}

bool LaunchContext::isFull() const
{
    return std::ssize(m_rows) >= mostRows;
}

void LaunchContext::append(const Path& program, std::string targetId)
{
    m_rows.push_back({Kind::Stored, program, true, ConversionMode::Undecided, std::move(targetId)});
    m_changed = true;
}

bool LaunchContext::mayRemove(size_t row) const
{
    if (m_rows.size() == 1 || m_rows[row].application == defaultAction)
        return false;
    return m_rows.size() > 2 || !hasClassDefault() || m_rows[row].application != m_classDefault.application;
}

void LaunchContext::remove(size_t row)
{
    m_rows.erase(m_rows.begin() + row);
    m_changed = true;
}

void LaunchContext::choose(size_t row, bool convert, bool remember)
{
    std::swap(m_rows.front(), m_rows[row]);
    Association& first = m_rows.front();
    first.kind = first.application == defaultAction ? Kind::DefaultAction : Kind::Chosen;
    first.conversionMode = convert ? ConversionMode::Convert : ConversionMode::Never;
    first.remember = remember;
    m_changed = true;
}

void LaunchContext::saveChanges() const
{
    if (!m_changed)
        return;
    const std::string type = fileType(m_detection);
    for (size_t row = 0; row < m_rows.size(); ++row)
        storeSetting(sectionOf(type), rowKey(m_detection.formatCode, row), m_rows[row].text());
    storeSetting(sectionOf(type), "n", std::to_string(m_rows.size()));

    const std::string types = setting(generalSection, fileTypesKey);
    if (!std::ranges::count(words(types), type))
        storeSetting(generalSection, fileTypesKey, trimmed(types + ' ' + type));
}

bool hasAssociations()
{
    return !setting(generalSection, fileTypesKey).empty();
}

void clearAssociations()
{
    const std::string types = setting(generalSection, fileTypesKey);
    for (const std::string_view type : words(types))
        registry::remove(registry::suiteKey(sectionOf(type)));
    storeSetting(generalSection, fileTypesKey, {});
}

} // namespace glancer::launch
