#pragma once

#include "platform/paths.h"

#include <QString>
#include <string_view>

namespace glancer::ui {

/// For the suite's own texts and for paths, which are UTF-8. A document's text goes through codec/charsets.h first.
inline QString toQt(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

inline Path toPath(const QString& text)
{
    return text.toStdString();
}

} // namespace glancer::ui
