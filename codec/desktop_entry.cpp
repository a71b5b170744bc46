// Writes the viewer's desktop entry from its template, with the MIME types of the format rows in place of
// @MIME_TYPES@: the pictures' first, by name, then the others in the rows' order, each followed by a semicolon.

#include "codec/formats.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::string mimeTypes()
{
    std::vector<std::string_view> pictures, others;
    for (const glancer::formats::Row& row : glancer::formats::rows) {
        if (!row.mimeType.empty())
            (row.mimeType.starts_with("image/") ? pictures : others).push_back(row.mimeType);
    }
    std::ranges::sort(pictures);
    std::string text;
    for (const auto& group : {pictures, others}) {
        for (const std::string_view type : group)
            text.append(type).append(";");
    }
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: desktop_entry TEMPLATE ENTRY\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::string text(std::istreambuf_iterator<char>(in), {});
    constexpr std::string_view placeholder = "@MIME_TYPES@";
    const size_t at = text.find(placeholder);
    if (!in || at == std::string::npos) {
        std::cerr << "desktop_entry: " << argv[1] << " holds no " << placeholder << "\n";
        return 1;
    }
    text.replace(at, placeholder.size(), mimeTypes());
    std::ofstream out(argv[2], std::ios::binary);
    out << text;
    return out.flush() ? 0 : 1;
}
