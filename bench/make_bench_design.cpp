// make_bench_design FILE objects|pictures labels|single MB: writes a ".dgo" design of about MB
// megabytes, for measuring what reading one takes by hand:
// /usr/bin/time -v build/bin/oravix-dump FILE > /dev/null (see testsupport/largedesign.h).
#include "testsupport/largedesign.h"

#include <QGuiApplication>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const bool known = argc == 5 &&
                       (std::strcmp(argv[2], "objects") == 0 || std::strcmp(argv[2], "pictures") == 0) &&
                       (std::strcmp(argv[3], "labels") == 0 || std::strcmp(argv[3], "single") == 0);
    if (!known || std::atoll(argv[4]) <= 0) {
        std::fprintf(stderr, "usage: make_bench_design FILE objects|pictures labels|single MB\n");
        return 2;
    }
    const auto content = std::strcmp(argv[2], "pictures") == 0 ? testsupport::TLargeContent::kPictures
                                                               : testsupport::TLargeContent::kObjects;
    const auto layout = std::strcmp(argv[3], "single") == 0 ? testsupport::TLargeLayout::kSingleStream
                                                            : testsupport::TLargeLayout::kLabels;
    if (!testsupport::WriteLargeDesign(QString::fromLocal8Bit(argv[1]), content, layout,
                                       std::atoll(argv[4]) * 1000000)) {
        std::fprintf(stderr, "make_bench_design: %s cannot be written\n", argv[1]);
        return 1;
    }
    return 0;
}
