// make_bench_clip FILE: writes the benchmarks' clip of 200,000 grouped objects (about 20 MB), for
// measuring oravix-dump by hand: /usr/bin/time -v build/bin/oravix-dump FILE > /dev/null
#include "bench/benchclip.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_bench_clip FILE\n");
        return 2;
    }
    const QByteArray clip = bench::GroupedClip(bench::kClipObjects, bench::TGrouping::kNested);
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly) || file.write(clip) != clip.size()) {
        std::fprintf(stderr, "make_bench_clip: %s cannot be written\n", argv[1]);
        return 1;
    }
    return 0;
}
