/*
 * Maps a face name from a document to a family: the name itself if installed, else the family of
 * the first name fragment found in it, else the caller's fallback.
 */
#include "display/fonts.h"

#include "codec/charsets.h"
#include "platform/ui/qt_text.h"

#include <QFontDatabase>
#include <QStringList>

namespace glancer::display {

QString familyFor(std::string_view ansiFace, const char* fallback)
{
    constexpr std::pair<const char*, const char*> kinds[] = {
        {"cour cpi pitch mono monaco pica elite prestige letter printer draft fixed terminal", fixedFamily},
        {"arial helv swiss sans univers gothic avant omega olive modern system wingdings", sansFamily},
        {"times tms roman serif york", serifFamily},
    };
    QString name = ui::toQt(toUtf8(ansiFace));
    if (QFontDatabase::hasFamily(name))
        return name;
    // The order of the rows decides: "MS Sans Serif" meets "sans" in the second row before "serif"
    // in the third.
    for (const auto& [hints, family] : kinds) {
        for (const QString& hint : QString(hints).split(' ')) {
            if (name.contains(hint, Qt::CaseInsensitive))
                return family;
        }
    }
    return fallback;
}

} // namespace glancer::display
