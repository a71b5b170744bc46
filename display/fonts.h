#pragma once

#include <QString>
#include <string_view>

namespace glancer::display {

/// The three kinds of face that every system has, by the names under which it finds them.
constexpr const char* serifFamily = "Times New Roman";
constexpr const char* sansFamily = "Arial";
constexpr const char* fixedFamily = "Courier New";

/// Documents name faces that no one has any more. This is the face itself if it is installed, else one of the kind
/// that a word in its name tells, else the fallback.
QString familyFor(std::string_view ansiFace, const char* fallback);

} // namespace glancer::display
