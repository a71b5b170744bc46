#pragma once

// Which applications the user opens the documents of a format with.

#include "launch/core/settings.h"

namespace glancer::launch {

/// Stands where an application would, for whatever the desktop opens the document with.
constexpr std::string_view defaultAction = "WindowsDefaultAction";

struct Association {
    enum class Kind : int16_t { DefaultAction, Chosen, Stored, Empty };

    Kind kind = Kind::Empty;
    std::string application;
    bool remember = false; ///< launch without asking
    ConversionMode conversionMode = ConversionMode::ByKnownFormats;
    std::string targetId;

    /// Reads "KIND REMEMBER [APPLICATION] [MODE [TARGET]]". An application with blanks stands in quotes.
    static Association parse(std::string_view text, std::string_view classDefault = {});
    std::string text() const;

    bool isDefaultAction() const { return kind == Kind::DefaultAction || application == defaultAction; }
    bool operator==(const Association&) const = default;
};

/// The state of one launch: a document, and the associations of its format. There is always a first row, which is the
/// one that was launched last.
class LaunchContext {
public:
    LaunchContext(Path document, const DetectionRecord& detection);

    const Path& document() const { return m_document; }
    const DetectionRecord& detection() const { return m_detection; }
    const std::vector<Association>& rows() const { return m_rows; }
    std::string displayName(const Association& row) const;
    Association action() const;
    /// The converter id of the format into which the document must be converted for the row; empty for none.
    std::string conversionTarget(Association row) const;

    bool isFull() const;
    void append(const Path& program, std::string targetId);
    bool mayRemove(size_t row) const;
    void remove(size_t row);
    /// Makes the row the first.
    void choose(size_t row, bool convert, bool remember);
    void saveChanges() const;

private:
    void readClassDefault();
    void readRows();
    void makeDefaultRows();
    void decideTarget(Association& row) const;
    bool hasClassDefault() const { return m_classDefault.kind != Association::Kind::Empty; }

    Path m_document;
    DetectionRecord m_detection;
    Association m_classDefault;
    KnownApplication m_knownDefault;
    std::vector<Association> m_rows;
    bool m_changed = false;
};

bool hasAssociations();
void clearAssociations();

} // namespace glancer::launch
