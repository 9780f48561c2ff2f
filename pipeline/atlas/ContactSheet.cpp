/*
 * Builds a self-contained SVG showing sprites in a grid, each in a tile with its name below.
 * WriteSvg works out the sheet size from the item count, then reads one PNG after another and
 * embeds its bytes as a data URI through Base64. The text is collected in memory and the output is
 * opened only at the end, so an unreadable PNG leaves an existing sheet untouched.
 */
#include "ContactSheet.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

namespace tavrine {

namespace {

std::string Base64(const std::vector<unsigned char>& data) {
    static const char* table = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Four characters per started group of three bytes: 4 bytes give 6 / 3 * 4 = 8.
    out.reserve((data.size() + 2) / 3 * 4);
    size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap around for inputs shorter than two
    // bytes.
    for (; i + 2 < data.size(); i += 3) {
        unsigned v = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
        out += table[(v >> 18) & 63];
        out += table[(v >> 12) & 63];
        out += table[(v >> 6) & 63];
        out += table[v & 63];
    }
    // One byte is left, so its 8 bits fill two characters and padding fills the rest: the byte
    // 0x4D becomes "TQ==".
    if (i + 1 == data.size()) {
        unsigned v = data[i] << 16;
        out += table[(v >> 18) & 63];
        out += table[(v >> 12) & 63];
        out += "==";
    } else if (i + 2 == data.size()) {
        // Two bytes are 16 bits, which need three characters; the last one carries two zero bits.
        unsigned v = (data[i] << 16) | (data[i + 1] << 8);
        out += table[(v >> 18) & 63];
        out += table[(v >> 12) & 63];
        out += table[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

} // namespace

bool ContactSheet::WriteSvg(const std::vector<ContactSheetItem>& items, const std::string& title, int columns,
                            const std::string& outPath, std::string& error) {
    const int cell = 168, imageBox = 132, labelHeight = 30, margin = 24, header = 70;
    // At least one column, because the count is a divisor below.
    columns = std::max(1, columns);
    // Rounds up: 10 items in 4 columns give 13 / 4 = 3 rows, and a sheet of 720 x 712.
    int rows = static_cast<int>((items.size() + columns - 1) / columns);
    int width = margin * 2 + columns * cell;
    int height = header + margin + rows * (cell + labelHeight) + margin;

    std::ostringstream svg;
    svg << "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' width='"
        << width << "' height='" << height << "' viewBox='0 0 " << width << ' ' << height << "'>\n";
    svg << "<defs><linearGradient id='bg' x1='0' y1='0' x2='0' y2='1'><stop offset='0' stop-color='#141a33'/>"
           "<stop offset='1' stop-color='#22163d'/></linearGradient></defs>\n";
    svg << "<rect width='100%' height='100%' fill='url(#bg)'/>\n";
    svg << "<text x='" << margin << "' y='46' font-family='Noto Sans CJK SC, sans-serif' font-weight='bold' "
        << "font-size='30' fill='#ffffff'>" << title << " (" << items.size() << " sprites)</text>\n";
    for (size_t i = 0; i < items.size(); ++i) {
        const ContactSheetItem& item = items[i];
        int col = static_cast<int>(i) % columns;
        int row = static_cast<int>(i) / columns;
        int x = margin + col * cell;
        int y = header + margin + row * (cell + labelHeight);
        std::ifstream in(item.pngPath, std::ios::binary);
        if (!in) {
            error = "cannot read " + item.pngPath;
            return false;
        }
        std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
        // Shrinks to fit the image box but never enlarges. A 264x66 sprite gets min(0.5, 2) = 0.5
        // and is drawn at 132x33, centred in the cell with 18 to its left and 67.5 above.
        float scale = std::min(1.0f, std::min(static_cast<float>(imageBox) / item.width,
                                              static_cast<float>(imageBox) / item.height));
        float w = item.width * scale, h = item.height * scale;
        float ix = x + (cell - w) / 2, iy = y + (cell - h) / 2;
        svg << "<rect x='" << x + 4 << "' y='" << y + 4 << "' width='" << cell - 8 << "' height='"
            << cell + labelHeight - 8 << "' rx='12' fill='#ffffff' fill-opacity='0.04' stroke='#ffffff' "
            << "stroke-opacity='0.08'/>\n";
        svg << "<image x='" << ix << "' y='" << iy << "' width='" << w << "' height='" << h
            << "' preserveAspectRatio='none' xlink:href='data:image/png;base64," << Base64(bytes) << "'/>\n";
        svg << "<text x='" << x + cell / 2 << "' y='" << y + cell + 12 << "' text-anchor='middle' "
            << "font-family='Noto Sans CJK SC, sans-serif' font-size='13' fill='#c9d2ff'>" << item.name
            << "</text>\n";
    }
    svg << "</svg>\n";
    std::ofstream out(outPath, std::ios::binary | std::ios::trunc);
    out << svg.str();
    if (!out) {
        error = "cannot write " + outPath;
        return false;
    }
    return true;
}

} // namespace tavrine
