// oravix-metaplay: plays one metafile into SVG for the program that started it, which sets its
// limits and reads what it writes. Usage: oravix-metaplay PIXELS-PER-INCH < metafile > played.
// The output is one line "ORAVIX-SVG frame-width frame-height drawn-left drawn-top drawn-width
// drawn-height", then the SVG. Exit 0: played; 3: more than any metafile may draw; 2: not played.
#include "objects/metafileplay.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <vector>

namespace {

// As much as a picture file may hold.
constexpr std::size_t kMaxInput = 256u * 1024 * 1024;

bool writeAll(const char* data, std::size_t length) {
    while (length > 0) {
        const ssize_t written = ::write(STDOUT_FILENO, data, length);
        if (written <= 0) return false;
        data += written;
        length -= static_cast<std::size_t>(written);
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const int ppi = std::atoi(argv[1]);
    if (ppi <= 0 || ppi > 10000) return 2;
    std::vector<std::uint8_t> data;
    std::uint8_t chunk[65536];
    for (;;) {
        const ssize_t got = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (got < 0) return 2;
        if (got == 0) break;
        if (data.size() + static_cast<std::size_t>(got) > kMaxInput) return 3;
        data.insert(data.end(), chunk, chunk + got);
    }
    const objects::TPlayResult result = objects::PlayMetafile(data.data(), data.size(), ppi);
    if (result.Status == objects::TPlayStatus::kTooLarge) return 3;
    if (result.Status != objects::TPlayStatus::kPlayed) return 2;
    const objects::TPlayedMetafile& p = result.Played;
    char line[256];
    const int length = std::snprintf(line, sizeof line, "ORAVIX-SVG %d %d %.6f %.6f %.6f %.6f\n", p.FrameWidth,
                                     p.FrameHeight, p.DrawnLeft, p.DrawnTop, p.DrawnWidth, p.DrawnHeight);
    if (length <= 0 || !writeAll(line, static_cast<std::size_t>(length)) || !writeAll(p.Svg.data(), p.Svg.size()))
        return 2;
    return 0;
}
